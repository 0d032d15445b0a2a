#include "tools/check/overlapsearch.h"

#include "objects/ball.h"
#include "tools/check/balloverlap.h"

#include <algorithm>

OverlapSearch::OverlapSearch(const std::vector<Ball>& balls) : balls(balls)
{
    // A grid cell is wider than the widest two radii, so two overlapping
    // balls always lie in neighbouring cells.
    grid.reserve(balls.size());
    grid.index(balls);
}

void OverlapSearch::laterOverlaps(int ball, std::size_t firstCount, Later& later) const
{
    later.first.clear();
    later.count = 0;
    const Ball& one = balls[static_cast<std::size_t>(ball)];
    grid.forEachNeighbour(ball, [&](int other) {
        if (other <= ball || !BallOverlap::between(one, balls[static_cast<std::size_t>(other)])) {
            return;
        }
        ++later.count;
        // The cells come in no list order: the first ones are kept sorted,
        // and a later one pushes out the last.
        std::vector<int>& first = later.first;
        if (first.size() == firstCount && (firstCount == 0 || other > first.back())) {
            return;
        }
        if (first.size() == firstCount) {
            first.pop_back();
        }
        first.insert(std::upper_bound(first.begin(), first.end(), other), other);
    });
}
