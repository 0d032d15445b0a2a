#include "physics/contactcandidates.h"

#include "objects/ball.h"

#include <algorithm>
#include <cstddef>

namespace {

// Room for this many near pairs per ball, which a rack squeezed together
// does not reach; more only when balls pile up.
constexpr std::size_t pairsPerBall = 8;
// From this many balls on, indexing them in the grid costs less than
// testing every pair.
constexpr std::size_t gridFrom = 40;

std::uint64_t pairKey(int first, int second)
{
    return (static_cast<std::uint64_t>(first) << 32) | static_cast<std::uint64_t>(second);
}

} // namespace

void ContactCandidates::reserve(std::size_t ballCount)
{
    moving.reserve(ballCount);
    inMotion.reserve(ballCount);
    pairs.reserve(ballCount * pairsPerBall);
}

// Left out, and why each leaves the contacts of the full scan unchanged:
// - A pair of two balls at rest: their relative velocity is exactly zero,
//   so Ball::timeOfImpact answers exactly 0, which never replaces a
//   recorded contact (only a time below the recorded one, at most 0, does).
// - A pair that fails Ball::isNear, which the search tests first (either
//   way round: the sum of the radii and the squares of the axis are the
//   same floats). The grid only leaves out pairs too far apart to pass it
//   (see BallGrid).
// - The cuboids of a ball at rest: Cuboid::detectCollision answers the
//   empty record for it before looking at the box, and throws nothing.
// No test left out has an effect of its own (the near tests only compute),
// so the search meets the same contacts in the same order.
void ContactCandidates::collect(const std::vector<Ball>& balls)
{
    if (balls.size() < gridFrom) {
        collectFromAllPairs(balls);
    } else {
        collectThroughGrid(balls);
    }
}

void ContactCandidates::collectFromAllPairs(const std::vector<Ball>& balls)
{
    findMovingBalls(balls);
    pairs.clear();
    // In the order of the scan, so already sorted: a ball in motion with
    // every later ball, a ball at rest with the later balls in motion.
    const std::size_t count = balls.size();
    std::size_t laterMoving = 0;
    for (std::size_t i = 0; i < count; ++i) {
        while (laterMoving < moving.size() && moving[laterMoving] <= static_cast<int>(i)) {
            ++laterMoving;
        }
        if (inMotion[i] != 0) {
            for (std::size_t k = i + 1; k < count; ++k) {
                addPairIfNear(balls, i, k);
            }
        } else {
            for (std::size_t m = laterMoving; m < moving.size(); ++m) {
                addPairIfNear(balls, i, static_cast<std::size_t>(moving[m]));
            }
        }
    }
}

void ContactCandidates::collectThroughGrid(const std::vector<Ball>& balls)
{
    findMovingBalls(balls);
    pairs.clear();
    grid.index(balls);
    for (const int ball : moving) {
        addPairsOf(balls, ball);
    }
    std::sort(pairs.begin(), pairs.end());
}

void ContactCandidates::findMovingBalls(const std::vector<Ball>& balls)
{
    moving.clear();
    const std::size_t count = balls.size();
    inMotion.resize(count);
    for (std::size_t b = 0; b < count; ++b) {
        const bool inMotionNow = !balls[b].getVelocity().isNull();
        inMotion[b] = inMotionNow ? 1 : 0;
        if (inMotionNow) {
            moving.push_back(static_cast<int>(b));
        }
    }
}

void ContactCandidates::addPairIfNear(const std::vector<Ball>& balls, std::size_t i, std::size_t k)
{
    if (balls[i].isNear(balls[k])) {
        pairs.push_back(pairKey(static_cast<int>(i), static_cast<int>(k)));
    }
}

// The near pairs of a ball in motion. A pair of two balls in motion is
// added by the first of them only; a pair with a ball at rest by the
// ball in motion.
void ContactCandidates::addPairsOf(const std::vector<Ball>& balls, int ball)
{
    const Ball& own = balls[static_cast<std::size_t>(ball)];
    grid.forEachNeighbour(ball, [&](int other) {
        const bool addedByOther = other < ball && inMotion[static_cast<std::size_t>(other)] != 0;
        if (other == ball || addedByOther || !own.isNear(balls[static_cast<std::size_t>(other)])) {
            return;
        }
        pairs.push_back(other < ball ? pairKey(other, ball) : pairKey(ball, other));
    });
}
