#pragma once

#include "game/gameobserver.h"
#include "tools/pictures/shottrace.h"

#include <vector>

class Game;

// Listens to the game during a shot and traces every ball's centre. The
// game's list of balls shrinks when one drops or is removed inside a box and
// grows when the white ball is put back; the tracer follows it through the
// notices.
class ShotTracer : public GameObserver {
public:
    explicit ShotTracer(const Game& game);

    // Starts a trace from the balls as they lie.
    void begin();
    const ShotTrace& trace() const { return shot; }

    void subStepDone() override;
    void ballPocketed(const Ball& ball) override;
    void ballRemovedInside(const Ball& ball) override;
    void contactResolved(bool ballPair, int i, int other, float time) override;

private:
    void leave(const Ball& ball, ShotTrace::End end);
    // The centre of the ball at list position `index` at the contact,
    // added to its path.
    Point centreAt(int index, float time);
    void addPoint(ShotTrace::BallPath& path, const Point& point, bool keep);
    void addPath(const Ball& ball, bool putBack);

    const Game& game;
    ShotTrace shot;
    // For each ball in the game's list, by position, its path in `shot`.
    std::vector<std::size_t> onTable;
};
