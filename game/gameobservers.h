#pragma once

#include "game/gameobserver.h"

#include <vector>

// The game's listeners: the view's record of the shot, a sound, a tool's
// recorder or tracer, any number at once. Each notice goes to every one in
// the order they were added. With none, a notice costs a test of an empty
// list.
class GameObservers final : public GameObserver {
public:
    // `observer` hears every notice from now on, after those added before.
    void add(GameObserver& observer) { list.push_back(&observer); }
    // `observer` hears no more; nothing happens when it was not added.
    void remove(const GameObserver& observer);
    bool contains(const GameObserver& observer) const;
    bool empty() const { return list.empty(); }

    void subStepDone() override
    {
        for (GameObserver* observer : list) {
            observer->subStepDone();
        }
    }
    void ballPocketed(const Ball& ball) override
    {
        for (GameObserver* observer : list) {
            observer->ballPocketed(ball);
        }
    }
    void ballRemovedInside(const Ball& ball) override
    {
        for (GameObserver* observer : list) {
            observer->ballRemovedInside(ball);
        }
    }
    void contactResolved(bool ballPair, int i, int other, float time) override
    {
        for (GameObserver* observer : list) {
            observer->contactResolved(ballPair, i, other, time);
        }
    }
    void contactMet(const ContactImpact& impact) override
    {
        for (GameObserver* observer : list) {
            observer->contactMet(impact);
        }
    }
    void shotStruck(const Ball& white) override
    {
        for (GameObserver* observer : list) {
            observer->shotStruck(white);
        }
    }
    void passesExhausted() override
    {
        for (GameObserver* observer : list) {
            observer->passesExhausted();
        }
    }

private:
    std::vector<GameObserver*> list;
};
