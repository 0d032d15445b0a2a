#pragma once

#include "geometry/point.h"

// One sound of the table, as the simulation made it.
struct SoundEvent {
    enum class Kind {
        // The cue's tip on the white ball.
        Strike,
        // Ball on ball.
        Click,
        // Ball on a box (a cushion).
        Knock,
        // A ball dropping in a pocket.
        Drop,
    };

    Kind kind = Kind::Click;
    // Sub-steps since the shot was struck, the contact's share of its
    // sub-step included.
    double time = 0.0;
    // Where it happens, table coordinates in cm.
    Point point;
    // How hard, cm per sub-step: the stroke's speed, the contact's normal
    // speed or the dropping ball's speed.
    float speed = 0.0f;
};
