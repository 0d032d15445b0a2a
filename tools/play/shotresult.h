#pragma once

#include "game/stroke.h"
#include "geometry/point.h"

#include <string>
#include <vector>

// What one shot did, and the table after it.
struct ShotResult {
    struct RestingBall {
        int id;
        Point position;
    };

    Stroke stroke;
    // The game was over: it ignores a shot until the next restart.
    bool ignored = false;
    // The balls came to rest (or the black ball ended the game) within the
    // sub-step limit, and no check stopped the shot.
    bool atRest = true;
    int subSteps = 0;
    std::vector<int> pocketed;
    std::vector<int> removedInside;
    int passesExhausted = 0;
    std::string label;
    int groupState = 0;
    int currentPlayer = 1;
    std::vector<RestingBall> balls;
};
