#pragma once

#include "objects/ball.h"
#include "physics/ballgrid.h"

#include <cstddef>
#include <vector>

// The overlapping pairs (BallOverlap::between) of a list of balls, found
// through the simulation's grid, so that the search needs memory in
// proportion to the balls and never a list of all pairs. Balls of the same
// centre and radius form one stack, measured once against each stack in
// the cells around it: a pile of balls on one point costs no more than
// sorting them, and balls spread over a table cost time in proportion to
// the balls and their near pairs.
class OverlapSearch {
public:
    // The balls a ball overlaps after it in the list.
    struct Later {
        // The first of them in list order, at most as many as asked for.
        std::vector<int> first;
        // All of them.
        long long count = 0;
    };

    // The balls in list order; they must outlive the search and stay as
    // they are.
    explicit OverlapSearch(std::vector<const Ball*> balls);

    // The balls after `ball` (a list position) that overlap it; `later`
    // keeps its storage from one call to the next.
    void laterOverlaps(int ball, std::size_t firstCount, Later& later) const;

private:
    void stackBalls();
    // Adds the balls of stack `stack` after `ball` to `later`.
    void addLaterOfStack(int stack, int ball, std::size_t firstCount, Later& later) const;

    std::vector<const Ball*> balls;
    // List positions stack by stack, each stack's in list order; stack s
    // holds stacked[stackStart[s]] to stacked[stackStart[s + 1] - 1].
    std::vector<int> stacked;
    std::vector<int> stackStart;
    // Per ball, its stack.
    std::vector<int> stackOf;
    // One ball of each stack, for the grid and the measuring.
    std::vector<Ball> stackBall;
    BallGrid grid;
};
