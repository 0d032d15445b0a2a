#include "physics/contactcandidates.h"

#include "objects/ball.h"

#include <algorithm>
#include <cstddef>

namespace {

// Room for this many near pairs per ball, which a rack squeezed together
// does not reach; more only when balls pile up.
constexpr std::size_t pairsPerBall = 8;

std::uint64_t pairKey(int first, int second)
{
    return (static_cast<std::uint64_t>(first) << 32) | static_cast<std::uint64_t>(second);
}

} // namespace

void ContactCandidates::reserve(std::size_t ballCount)
{
    moving.reserve(ballCount);
    pairs.reserve(ballCount * pairsPerBall);
}

// Left out, and why each leaves the contacts of the full scan unchanged:
// - A pair of two balls at rest: their relative velocity is exactly zero,
//   so Ball::timeOfImpact answers exactly 0, which never replaces a
//   recorded contact (only a time below the recorded one, at most 0, does).
// - A pair that fails Ball::isNear, which the search tests first. The
//   grid only leaves out pairs too far apart to pass it (see BallGrid).
// - The cuboids of a ball at rest: Cuboid::detectCollision answers the
//   empty record for it before looking at the box, and throws nothing.
// No test left out has an effect of its own (the near tests only compute),
// so the search meets the same contacts in the same order.
void ContactCandidates::collect(const std::vector<Ball>& balls)
{
    grid.index(balls);
    moving.clear();
    pairs.clear();
    for (std::size_t b = 0; b < balls.size(); ++b) {
        if (!balls[b].getVelocity().isNull()) {
            moving.push_back(static_cast<int>(b));
        }
    }
    for (const int ball : moving) {
        if (grid.isIndexed(ball)) {
            addPairsOf(balls, ball);
        }
    }
    std::sort(pairs.begin(), pairs.end());
}

// The near pairs of a ball in motion. A pair of two balls in motion is
// added by the first of them only; a pair with a ball at rest by the
// ball in motion.
void ContactCandidates::addPairsOf(const std::vector<Ball>& balls, int ball)
{
    const Ball& own = balls[static_cast<std::size_t>(ball)];
    grid.forEachNeighbour(ball, [&](int other) {
        const Ball& neighbour = balls[static_cast<std::size_t>(other)];
        const bool addedByOther = other < ball && !neighbour.getVelocity().isNull();
        if (other == ball || addedByOther || !own.isNear(neighbour)) {
            return;
        }
        pairs.push_back(other < ball ? pairKey(other, ball) : pairKey(ball, other));
    });
}
