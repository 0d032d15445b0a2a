#pragma once

#include "geometry/point.h"

#include <QColor>

#include <vector>

// The way every ball went during one shot.
struct ShotTrace {
    enum class End { Rest, Pocketed, RemovedInside };

    struct BallPath {
        int id = 0;
        QColor colour;
        float radius = 0.0f;
        // The centre at the start, after every sub-step and at every contact;
        // a pocketed ball's last point is where it was found off the table.
        std::vector<Point> points;
        // Points a simplified path must keep: the start, the contacts and
        // the end.
        std::vector<bool> keep;
        End end = End::Rest;
        // The white ball the game put back after it was lost.
        bool putBack = false;
    };

    std::vector<BallPath> balls;
    // Where contacts were resolved: the midpoint of two balls' centres, or
    // a ball's centre against a box.
    std::vector<Point> contacts;
};
