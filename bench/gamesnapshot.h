#pragma once

#include "objects/ball.h"
#include "objects/cue.h"

#include <vector>

class Game;

// The part of a game's state that a shot changes, kept so that a benchmark
// can run the same stretch of a shot again and again.
class GameSnapshot {
public:
    explicit GameSnapshot(const Game& game);
    void restore(Game& game) const;

private:
    std::vector<Ball> balls;
    Cue cue;
    int groupState;
    int currentPlayer;
    bool whitePocketed;
    bool opponentBallPocketed;
    bool ownBallPocketed;
    bool ballsMoving;
    int countOfSolids;
    int countOfStripes;
};
