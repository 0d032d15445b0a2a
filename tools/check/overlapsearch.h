#pragma once

#include "physics/ballgrid.h"

#include <cstddef>
#include <vector>

class Ball;

// The overlapping pairs (BallOverlap::between) of a list of balls, found
// through the simulation's grid: only the balls in the cells around a ball
// are measured against it, so the search needs memory in proportion to the
// balls and time in proportion to the balls and their near pairs, never a
// list of all pairs.
class OverlapSearch {
public:
    // The balls a ball overlaps after it in the list.
    struct Later {
        // The first of them in list order, at most as many as asked for.
        std::vector<int> first;
        // All of them.
        long long count = 0;
    };

    // `balls` must outlive the search and stay as they are.
    explicit OverlapSearch(const std::vector<Ball>& balls);

    // The balls after `ball` (a list position) that overlap it; `later`
    // keeps its storage from one call to the next.
    void laterOverlaps(int ball, std::size_t firstCount, Later& later) const;

private:
    const std::vector<Ball>& balls;
    BallGrid grid;
};
