/*
 * Looks for a place for the white ball by building a trial ball at each candidate centre and
 * testing it against the balls and cuboids. The spot itself is tried first, then points at growing
 * distance on the -x side, then on the +x side, and the first free one is returned. Each trial
 * copies the white's radius, weight, colour and id, so only the centre differs.
 */
#include "game/whitespot.h"

#include "objects/ball.h"
#include "objects/cuboid.h"

namespace {

bool clearOfBalls(const Ball& candidate, const std::vector<Ball>& balls)
{
    for (const Ball& ball : balls) {
        // Touching counts as clear: two balls of radius 3 may have their centres exactly 6 apart.
        if (candidate.distanceTo(ball) < candidate.getRadius() + ball.getRadius()) {
            return false;
        }
    }
    return true;
}

// One wall with the whole ball in front of it is enough to separate the two. Near an edge this is
// stricter than contact: a centre 2 in front of two perpendicular walls is about 2.83 from their
// edge, yet a ball of radius 2.5 is refused.
bool clearOfCuboid(const Ball& candidate, const Cuboid& cuboid)
{
    for (int w = 0; w < Cuboid::wallCount; ++w) {
        if (cuboid.getWall(w).distance(candidate) >= candidate.getRadius()) {
            return true;
        }
    }
    return false;
}

Ball movedTo(const Ball& white, const Point& centre)
{
    return Ball(centre, white.getRadius(), white.getWeight(), white.getColor(), white.getId());
}

} // namespace

bool WhiteSpot::isFree(const Point& centre, const Ball& white, const std::vector<Ball>& balls,
                       const std::vector<Cuboid>& cuboids)
{
    const Ball candidate = movedTo(white, centre);
    if (!clearOfBalls(candidate, balls)) {
        return false;
    }
    for (const Cuboid& cuboid : cuboids) {
        if (!clearOfCuboid(candidate, cuboid)) {
            return false;
        }
    }
    return true;
}

Point WhiteSpot::find(const Ball& white, const std::vector<Ball>& balls,
                      const std::vector<Cuboid>& cuboids)
{
    const Point spot = white.getPosition();
    if (isFree(spot, white, balls, cuboids)) {
        return spot;
    }
    // Candidates keep the ball's whole width inside the playing area; each
    // is computed afresh from the spot, in single precision.
    const float leftmost = -Ball::halfLength + white.getRadius();
    const float rightmost = Ball::halfLength - white.getRadius();
    for (int k = 1;; ++k) {
        const Point candidate(spot.x - step * static_cast<float>(k), spot.y, spot.z);
        // Negated so that a NaN x also ends the loop, which has no bound of its own.
        if (!(candidate.x >= leftmost)) {
            break;
        }
        if (isFree(candidate, white, balls, cuboids)) {
            return candidate;
        }
    }
    // Reached only when the whole -x side is taken, so a distant free point there wins over a
    // nearer one on this side.
    for (int k = 1;; ++k) {
        const Point candidate(spot.x + step * static_cast<float>(k), spot.y, spot.z);
        if (!(candidate.x <= rightmost)) {
            break;
        }
        if (isFree(candidate, white, balls, cuboids)) {
            return candidate;
        }
    }
    return spot;
}
