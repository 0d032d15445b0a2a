#include "physics/contactcandidates.h"

#include "objects/ball.h"

#include <algorithm>
#include <cstddef>

namespace {

// Room for this many near pairs per ball, which a rack squeezed together
// does not reach; more only when balls pile up.
constexpr std::size_t pairsPerBall = 8;
// From this many balls on, indexing them in the grid costs less than the
// sweep, whose strips along x hold more and more balls.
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
    moved.reserve(ballCount + 2);
    sweep.reserve(ballCount);
    grid.reserve(ballCount);
    pairs.reserve(ballCount * pairsPerBall);
}

// Left out, and why each leaves the contacts of the full scan unchanged:
// - A pair of two balls at rest: their relative velocity is exactly zero,
//   so Ball::timeOfImpact answers exactly 0, which never replaces a
//   recorded contact (only a time below the recorded one, at most 0, does).
// - A pair that fails Ball::isNear, which the search tests first (either
//   way round: the sum of the radii and the squares of the axis are the
//   same floats). The sweep and the grid only leave out pairs too far
//   apart to pass it (see BallGrid::nearLimit).
// - The cuboids of a ball at rest: Cuboid::detectCollision answers the
//   empty record for it before looking at the box, and throws nothing.
// No test left out has an effect of its own (the near tests only compute),
// so the search meets the same contacts in the same order.
void ContactCandidates::collect(const std::vector<Ball>& balls)
{
    if (balls.size() < gridFrom) {
        collectBySweep(balls);
    } else {
        collectThroughGrid(balls);
    }
}

// The balls outside `changing` are at rest where they stood at the last
// collection, so their entries in the balls in motion (none) and their
// cells stand; the grid files again only the changing balls that left
// their cells.
void ContactCandidates::collect(const std::vector<Ball>& balls, const std::vector<int>& changing)
{
    if (!isKnownFor(balls)) {
        collect(balls);
        return;
    }
    if (balls.size() < gridFrom) {
        // One walk over the changing balls finds those in motion and brings
        // the sweep up to date, in the order of the two walks it replaces.
        forgetMovingBalls();
        for (const int ball : changing) {
            const Ball& changed = balls[static_cast<std::size_t>(ball)];
            noteIfMoving(changed, ball);
            sweep.followBall(changed, ball);
        }
        pairsBySweep(balls);
        return;
    }
    findMovingBallsAmong(balls, changing);
    pairsAfterMoves(balls, changing);
}

// The pairs on the table of the last collection when only the balls at
// `moved` can have moved since.
void ContactCandidates::pairsAfterMoves(const std::vector<Ball>& balls,
                                        const std::vector<int>& moved)
{
    if (balls.size() < gridFrom) {
        sweep.follow(balls, moved);
        pairsBySweep(balls);
    } else {
        grid.follow(balls, moved);
        pairsThroughGrid(balls);
    }
}

void ContactCandidates::collectBySweep(const std::vector<Ball>& balls)
{
    findMovingBalls(balls);
    sweep.forgetLimit();
    sweep.index(balls);
    pairsBySweep(balls);
    remember(balls);
}

void ContactCandidates::collectThroughGrid(const std::vector<Ball>& balls)
{
    findMovingBalls(balls);
    grid.index(balls);
    pairsThroughGrid(balls);
    remember(balls);
}

void ContactCandidates::pairsBySweep(const std::vector<Ball>& balls)
{
    pairs.clear();
    sweep.forEachNeighbourOf(moving, [&](int ball, int other) { addPairWith(balls, ball, other); });
    std::sort(pairs.begin(), pairs.end());
}

void ContactCandidates::remember(const std::vector<Ball>& balls)
{
    known = true;
    knownData = balls.data();
    knownCount = balls.size();
}

void ContactCandidates::forget()
{
    known = false;
    sweep.forgetLimit();
}

void ContactCandidates::followMoves(const std::vector<Ball>& balls, const std::vector<int>& settled)
{
    if (!isKnownFor(balls)) {
        return;
    }
    if (balls.size() < gridFrom) {
        sweep.follow(balls, settled);
    } else {
        grid.follow(balls, settled);
    }
}

// A ball at rest keeps its centre through the search's moves (a centre
// plus a zero velocity times a fraction is the centre; only a -0 may turn
// into +0, which lies in the same cell), so only the balls that moved can
// have left their cells, and the grid files those again.
// The balls in motion change only with the velocities the contact set.
void ContactCandidates::collectAfterContact(const std::vector<Ball>& balls, int first, int second)
{
    if (!isKnownFor(balls)) {
        collect(balls);
        return;
    }
    moved.assign(moving.begin(), moving.end());
    for (const int ball : {first, second}) {
        if (ball >= 0) {
            moved.push_back(ball);
            notePossibleChange(balls, ball);
        }
    }
    pairsAfterMoves(balls, moved);
}

void ContactCandidates::pairsThroughGrid(const std::vector<Ball>& balls)
{
    pairs.clear();
    for (const int ball : moving) {
        addPairsOf(balls, ball);
    }
    std::sort(pairs.begin(), pairs.end());
}

// Brings a ball's entry in the balls in motion up to date with its velocity.
void ContactCandidates::notePossibleChange(const std::vector<Ball>& balls, int ball)
{
    const std::size_t b = static_cast<std::size_t>(ball);
    const unsigned char inMotionNow = balls[b].getVelocity().isNull() ? 0 : 1;
    if (inMotionNow == inMotion[b]) {
        return;
    }
    inMotion[b] = inMotionNow;
    const auto place = std::lower_bound(moving.begin(), moving.end(), ball);
    if (inMotionNow != 0) {
        moving.insert(place, ball);
    } else {
        moving.erase(place);
    }
}

void ContactCandidates::findMovingBallsAmong(const std::vector<Ball>& balls,
                                             const std::vector<int>& changing)
{
    forgetMovingBalls();
    for (const int ball : changing) {
        noteIfMoving(balls[static_cast<std::size_t>(ball)], ball);
    }
}

void ContactCandidates::forgetMovingBalls()
{
    for (const int ball : moving) {
        inMotion[static_cast<std::size_t>(ball)] = 0;
    }
    moving.clear();
}

void ContactCandidates::noteIfMoving(const Ball& ball, int listPosition)
{
    if (!ball.getVelocity().isNull()) {
        inMotion[static_cast<std::size_t>(listPosition)] = 1;
        moving.push_back(listPosition);
    }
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

void ContactCandidates::addPairsOf(const std::vector<Ball>& balls, int ball)
{
    grid.forEachNeighbour(ball, [&](int other) { addPairWith(balls, ball, other); });
}

// The pair of a ball in motion and a neighbour, when they are near. A pair
// of two balls in motion is added by the first of them only; a pair with a
// ball at rest by the ball in motion.
void ContactCandidates::addPairWith(const std::vector<Ball>& balls, int ball, int other)
{
    const bool addedByOther = other < ball && inMotion[static_cast<std::size_t>(other)] != 0;
    if (other != ball && !addedByOther) {
        addPairIfNear(balls, std::min(ball, other), std::max(ball, other));
    }
}

void ContactCandidates::addPairIfNear(const std::vector<Ball>& balls, int first, int second)
{
    if (balls[static_cast<std::size_t>(first)].isNear(balls[static_cast<std::size_t>(second)])) {
        pairs.push_back(pairKey(first, second));
    }
}
