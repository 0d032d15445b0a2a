#include "tools/check/overlapsearch.h"

#include "tools/check/balloverlap.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace {

// Balls of one stack have the same centre and radius, hence the same
// distance to any other ball and the same overlaps.
auto stackKey(const Ball& ball)
{
    const Point centre = ball.getPosition();
    return std::make_tuple(centre.x, centre.y, centre.z, ball.getRadius());
}

} // namespace

OverlapSearch::OverlapSearch(std::vector<const Ball*> balls) : balls(std::move(balls))
{
    stackBalls();
    // A grid cell is wider than the widest two radii, so two overlapping
    // stacks always lie in neighbouring cells.
    grid.reserve(stackBall.size());
    grid.index(stackBall);
}

void OverlapSearch::stackBalls()
{
    stacked.resize(balls.size());
    std::iota(stacked.begin(), stacked.end(), 0);
    // Stable: a stack's balls stay in list order.
    std::stable_sort(stacked.begin(), stacked.end(), [this](int a, int b) {
        return stackKey(*balls[static_cast<std::size_t>(a)]) <
               stackKey(*balls[static_cast<std::size_t>(b)]);
    });
    stackOf.resize(balls.size());
    for (std::size_t place = 0; place < stacked.size(); ++place) {
        const Ball& ball = *balls[static_cast<std::size_t>(stacked[place])];
        if (stackBall.empty() || stackKey(ball) != stackKey(stackBall.back())) {
            stackStart.push_back(static_cast<int>(place));
            stackBall.push_back(ball);
        }
        stackOf[static_cast<std::size_t>(stacked[place])] = static_cast<int>(stackBall.size()) - 1;
    }
    stackStart.push_back(static_cast<int>(stacked.size()));
}

void OverlapSearch::laterOverlaps(int ball, std::size_t firstCount, Later& later) const
{
    later.first.clear();
    later.count = 0;
    const int stack = stackOf[static_cast<std::size_t>(ball)];
    const Ball& one = stackBall[static_cast<std::size_t>(stack)];
    // The ball's own stack is among the neighbours: its balls overlap one
    // another unless they are too small to.
    grid.forEachNeighbour(stack, [&](int other) {
        if (BallOverlap::between(one, stackBall[static_cast<std::size_t>(other)])) {
            addLaterOfStack(other, ball, firstCount, later);
        }
    });
}

void OverlapSearch::addLaterOfStack(int stack, int ball, std::size_t firstCount, Later& later) const
{
    const auto begin = stacked.begin() + stackStart[static_cast<std::size_t>(stack)];
    const auto end = stacked.begin() + stackStart[static_cast<std::size_t>(stack) + 1];
    const auto after = std::upper_bound(begin, end, ball);
    later.count += end - after;
    // The stacks come in no list order: the first balls are kept sorted,
    // and a later one pushes out the last.
    std::vector<int>& first = later.first;
    for (auto b = after; b != end; ++b) {
        if (first.size() == firstCount && (firstCount == 0 || *b > first.back())) {
            break;
        }
        if (first.size() == firstCount) {
            first.pop_back();
        }
        first.insert(std::upper_bound(first.begin(), first.end(), *b), *b);
    }
}
