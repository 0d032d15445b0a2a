#pragma once

#include "geometry/point.h"

#include <vector>

// What a shot played to rest did, read from the game's own state.
struct ShotOutcome {
    enum class Result {
        // The black dropped and the shooter won, or lost.
        Wins,
        Loses,
        KeepsTurn,
        PassesTurn,
        // Still moving after the sub-step limit.
        Unfinished,
    };

    Result result = Result::PassesTurn;
    // The numbers of the balls that dropped, in order.
    std::vector<int> dropped;
    bool whiteDropped = false;
    // The player to shoot next (the shooter when the game is over).
    int nextPlayer = 1;
    // Where the white ball rests.
    Point whiteRest;

    bool isOver() const { return result == Result::Wins || result == Result::Loses; }
};
