#pragma once

#include "game/gameobserver.h"

#include <functional>
#include <vector>

class Game;

// What a shot did that the game does not keep, as its observer hears it:
// the sub-steps, the numbers of the balls that dropped in the order they
// dropped and of those removed inside a cuboid, how often a sub-step used
// up its passes, and the group the shooter held when the black dropped
// (which, with the outcome, decides who won: Game::winner). The game plays
// the same with it.
//
// A shot starts with begin(), or else with the first notice after the balls
// were at rest, so that a record that only listens follows every shot. An
// optional check runs after every sub-step; once it fails the record asks
// whoever steps the shot to stop.
class ShotRecord : public GameObserver {
public:
    // Answers false when the game is in a state not worth stepping on.
    using SubStepCheck = std::function<bool()>;

    explicit ShotRecord(const Game& game) : game(game) {}

    // A restart: no shot yet.
    void clear();
    // A shot starts now: the previous one is forgotten.
    void begin();
    void setSubStepCheck(SubStepCheck check) { subStepCheck = std::move(check); }

    void subStepDone() override;
    void ballPocketed(const Ball& ball) override;
    void ballRemovedInside(const Ball& ball) override;
    void passesExhausted() override;

    // Whether a shot has been played since the last restart.
    bool hasShot() const { return shot; }
    int subSteps() const { return subStepCount; }
    const std::vector<int>& pocketed() const { return pocketedIds; }
    const std::vector<int>& removedInside() const { return removedIds; }
    int passesExhaustedCount() const { return exhaustedPasses; }
    // The game's groupState just before the black ball dropped this shot;
    // -1 when it has not dropped.
    int groupAtBlack() const { return blackGroup; }
    bool stopRequested() const { return stopped; }

private:
    void beginIfAtRest();

    const Game& game;
    SubStepCheck subStepCheck;
    bool shot = false;
    bool atRest = true;
    int subStepCount = 0;
    std::vector<int> pocketedIds;
    std::vector<int> removedIds;
    int exhaustedPasses = 0;
    int blackGroup = -1;
    bool stopped = false;
};
