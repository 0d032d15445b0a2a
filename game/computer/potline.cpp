/*
 * Works out the geometry of one pot in the constructor, in doubles and in the table plane, and
 * answers later questions from the stored numbers. The ease needs a possible cut and two clear
 * ways, then falls with a finer cut and longer travel.
 */
#include "game/computer/potline.h"

#include "game/stroke.h"
#include "objects/ball.h"

#include <cmath>

namespace {

// Behind the middle pockets' cushion line, cm.
constexpr float middlePocketDepth = 3.0f;
// Cuts finer than this (cosine of about 80 degrees) are not tried.
constexpr double finestCut = 0.17;
// A pot's ease halves over this much travel of the two balls, cm.
constexpr double easeTravel = 150.0;

struct Flat {
    double x;
    double y;
};

Flat flat(const Point& p)
{
    return {double(p.x), double(p.y)};
}

// The distance from `p` to the segment from `a` to `b` in the table plane.
double distanceToSegment(const Point& p, const Point& a, const Point& b)
{
    const Flat pa{flat(p).x - flat(a).x, flat(p).y - flat(a).y};
    const Flat ba{flat(b).x - flat(a).x, flat(b).y - flat(a).y};
    const double lengthSquared = ba.x * ba.x + ba.y * ba.y;
    // Where `p` projects on the segment, as a share of its length, held to 0..1 next so that a
    // ball beyond an end is measured to that end. A segment of no length gives the distance to
    // `a`.
    double along = lengthSquared > 0.0 ? (pa.x * ba.x + pa.y * ba.y) / lengthSquared : 0.0;
    along = along < 0.0 ? 0.0 : (along > 1.0 ? 1.0 : along);
    const double dx = pa.x - ba.x * along;
    const double dy = pa.y - ba.y * along;
    return std::sqrt(dx * dx + dy * dy);
}

// Strict, so a mere touch does not block: with radii of 3 cm each, 5.9 cm blocks and 6 cm does
// not.
bool blocks(const Ball& other, const Point& from, const Point& to, float movingRadius)
{
    return distanceToSegment(other.getPosition(), from, to) <
           double(other.getRadius()) + double(movingRadius);
}

} // namespace

const std::array<Point, 6>& PotLine::pockets()
{
    static const std::array<Point, 6> points = {
        Point(-Ball::halfLength, -Ball::halfWidth, 0.0f),
        Point(Ball::halfLength, -Ball::halfWidth, 0.0f),
        Point(-Ball::halfLength, Ball::halfWidth, 0.0f),
        Point(Ball::halfLength, Ball::halfWidth, 0.0f),
        Point(0.0f, -Ball::halfWidth - middlePocketDepth, 0.0f),
        Point(0.0f, Ball::halfWidth + middlePocketDepth, 0.0f),
    };
    return points;
}

PotLine::PotLine(const Ball& white, const Ball& target, const Point& pocket)
    : white(white), target(target), pocket(pocket)
{
    const Flat t = flat(target.getPosition());
    const Flat k = flat(pocket);
    const Flat w = flat(white.getPosition());
    targetTravel = std::hypot(k.x - t.x, k.y - t.y);
    const Flat toPocket{(k.x - t.x) / targetTravel, (k.y - t.y) / targetTravel};
    const double touching = double(white.getRadius()) + double(target.getRadius());
    // One touching distance behind the target: with radii of 3 cm, a target at (10, 0) and a
    // pocket at (100, 0) put the ghost at (4, 0).
    const Flat g{t.x - toPocket.x * touching, t.y - toPocket.y * touching};
    ghost = Point(float(g.x), float(g.y), target.getPosition().z);
    whiteTravel = std::hypot(g.x - w.x, g.y - w.y);
    ghostHeading = Stroke::headingOf(g.x - w.x, g.y - w.y);
    // Negative when the white would have to travel away from the pocket; isPossible refuses that
    // as well as the 0 of a white already on the ghost point.
    cut = whiteTravel > 0.0 ? ((g.x - w.x) * toPocket.x + (g.y - w.y) * toPocket.y) / whiteTravel
                            : 0.0;
}

bool PotLine::isClear(const std::vector<Ball>& balls) const
{
    for (const Ball& other : balls) {
        // Compared by address, so `balls` must be the list holding these very two; in a copied
        // list they would block their own ways.
        if (&other == &white || &other == &target) {
            continue;
        }
        if (blocks(other, white.getPosition(), ghost, white.getRadius()) ||
            blocks(other, target.getPosition(), pocket, target.getRadius())) {
            return false;
        }
    }
    return true;
}

bool PotLine::isPossible() const
{
    return cut >= finestCut;
}

double PotLine::ease(const std::vector<Ball>& balls) const
{
    if (!isPossible() || !isClear(balls)) {
        return 0.0;
    }
    // A straight pot over 150 cm gives 1 / 2 = 0.5.
    return cut / (1.0 + travel() / easeTravel);
}
