#include "objects/cuboid.h"

#include "geometry/assertion.h"
#include "objects/ball.h"
#include "objects/insidecuboidexception.h"

#include <array>
#include <cmath>

namespace {

// A corner of the box as the edge vectors that lead to it from the building
// corner p: bit 0 for dir1, bit 1 for dir2, bit 2 for dir3.
using CornerLabel = int;
constexpr CornerLabel alongDir1 = 1;
constexpr CornerLabel alongDir2 = 2;
constexpr CornerLabel alongDir3 = 4;

// How the constructor builds each wall: its corner point and its two edges.
// The corner search works on this layout instead of comparing points.
struct WallLayout {
    CornerLabel corner;
    CornerLabel edge1;
    CornerLabel edge2;
};

constexpr WallLayout wallLayouts[Cuboid::wallCount] = {
    {0, alongDir1, alongDir3}, {alongDir1, alongDir2, alongDir3}, {alongDir2, alongDir3, alongDir1},
    {0, alongDir3, alongDir2}, {0, alongDir2, alongDir1},         {alongDir3, alongDir1, alongDir2},
};

constexpr int cornersPerWall = 4;

// Corner `index` of wall `wall` in the order of Wall::getPoints.
constexpr CornerLabel cornerLabel(int wall, int index)
{
    const WallLayout& layout = wallLayouts[wall];
    switch (index) {
    case 0:
        return layout.corner;
    case 1:
        return layout.corner | layout.edge1;
    case 2:
        return layout.corner | layout.edge1 | layout.edge2;
    default:
        return layout.corner | layout.edge2;
    }
}

// The wall across the box from each wall: the faces facing -dir2 and +dir2,
// +dir1 and -dir1, -dir3 and +dir3.
constexpr int oppositeWall[Cuboid::wallCount] = {2, 3, 0, 1, 5, 4};

constexpr bool wallHasCorner(int wall, CornerLabel corner)
{
    for (int k = 0; k < cornersPerWall; ++k) {
        if (cornerLabel(wall, k) == corner) {
            return true;
        }
    }
    return false;
}

// Which corners of wall w0, in its corner order, it shares with wall w1:
// the same walk as comparing the corners of both walls one by one, the
// first corner of w0 that w1 has, then the next one.
struct SharedEdge {
    int first = 0;
    int second = 0;
    bool found = false;
};

constexpr SharedEdge walkSharedEdge(int w0, int w1)
{
    SharedEdge shared;
    bool firstFound = false;
    for (int j = 0; j < cornersPerWall && !shared.found; ++j) {
        if (!firstFound) {
            shared.first = j;
        }
        shared.second = j;
        for (int k = 0; k < cornersPerWall; ++k) {
            const CornerLabel other = cornerLabel(w1, k);
            if (!firstFound && cornerLabel(w0, shared.first) == other) {
                firstFound = true;
            } else if (cornerLabel(w0, shared.second) == other) {
                shared.found = true;
                break;
            }
        }
    }
    return shared;
}

// The first corner of wall w0, in its corner order, that walls w1 and w2
// also have; -1 when there is none.
constexpr int walkSharedCorner(int w0, int w1, int w2)
{
    for (int l = 0; l < cornersPerWall; ++l) {
        const CornerLabel candidate = cornerLabel(w0, l);
        if (wallHasCorner(w1, candidate) && wallHasCorner(w2, candidate)) {
            return l;
        }
    }
    return -1;
}

// The walls' topology is the same for every box, so both searches are done
// once, when compiling, for every pair and triple of walls.
constexpr auto sharedEdges = [] {
    std::array<std::array<SharedEdge, Cuboid::wallCount>, Cuboid::wallCount> table{};
    for (int a = 0; a < Cuboid::wallCount; ++a) {
        for (int b = 0; b < Cuboid::wallCount; ++b) {
            table[a][b] = walkSharedEdge(a, b);
        }
    }
    return table;
}();

constexpr auto sharedCorners = [] {
    std::array<std::array<std::array<int, Cuboid::wallCount>, Cuboid::wallCount>, Cuboid::wallCount>
        table{};
    for (int a = 0; a < Cuboid::wallCount; ++a) {
        for (int b = 0; b < Cuboid::wallCount; ++b) {
            for (int c = 0; c < Cuboid::wallCount; ++c) {
                table[a][b][c] = walkSharedCorner(a, b, c);
            }
        }
    }
    return table;
}();

// Walls across the box share nothing; neighbours share an edge; three
// pairwise neighbours a corner.
static_assert(!sharedEdges[0][2].found && sharedEdges[0][1].found);
static_assert(sharedCorners[1][2][5] >= 0 && sharedCorners[0][2][5] < 0);

// The fraction of a sub-step that a contact may lie back is kept below one
// whole sub-step: a face contact at most 0.98, an edge or corner 0.97.
constexpr float faceTimeCap = 0.98f;
constexpr float edgeTimeCap = 0.97f;
constexpr int maximumTouchedWalls = 4;

float capped(float t, float cap)
{
    if (!(t < 1.0f)) {
        t = cap;
    }
    if (t < 0.0f) {
        t = 0.0f;
    }
    KESTRUNE_ASSERT(t < 1.0f && t >= 0.0f, "t<1 && t>=0");
    return t;
}

// The fraction of the latest sub-step, counted back, since the centre was
// the radius away from `plane`; `distance` is its present distance. Walks
// back along the line of motion to where the plane meets it.
float fractionBack(const Ball& ball, const Plane& plane, float distance)
{
    const Point centre = ball.getPosition();
    const Vector velocity = ball.getVelocity();
    const Point intersection = plane.intersect(centre, velocity);
    const float way = (centre - intersection).length();
    const double wayBack =
        (static_cast<double>(ball.getRadius()) / static_cast<double>(distance) - 1.0) * way;
    return static_cast<float>(wayBack / velocity.length());
}

// A wall with the stepped-back centre on its outer side, for the entry
// through an edge or a corner: the centre's distances from its plane now
// (behind it, below 0) and one sub-step back (in front, above 0), cm.
struct BandWall {
    int wall;
    float present;
    float before;

    double change() const { return static_cast<double>(before) - static_cast<double>(present); }
    // The distance from the plane u of a sub-step back, counted from now.
    double distanceBack(double u) const { return static_cast<double>(present) + u * change(); }
};

// When, counted back from now, the centre was the radius r from the line
// where two walls meet, or from the corner of three: the larger root u of
// the sum over the walls of (d + u (e - d))^2 = r^2. The distances fall
// along the way back (every d < 0 < e), so the larger root is where the
// centre entered the band of width r around the edge or corner.
struct BandEntry {
    double discriminant = 0.0;
    double fraction = 0.0;
};

BandEntry bandEntry(const BandWall* walls, int count, double radiusSquared,
                    bool negativeDiscriminantAsZero)
{
    double a = 0.0;
    double b = 0.0;
    double squares = 0.0;
    for (int i = 0; i < count; ++i) {
        const double d = walls[i].present;
        const double change = walls[i].change();
        a += change * change;
        b += d * change;
        squares += d * d;
    }
    const double c = squares - radiusSquared;
    BandEntry entry;
    entry.discriminant = b * b - a * c;
    if (negativeDiscriminantAsZero && entry.discriminant < 0.0) {
        entry.discriminant = 0.0;
    }
    // b < 0, so the numerator adds two numbers of the same sign.
    entry.fraction = (std::sqrt(entry.discriminant) - b) / a;
    return entry;
}

// Whether at the entry time the centre was on the outer side of all three
// planes, that is, by the corner and not beside one of its edges.
bool reachesCorner(const BandWall* walls, const BandEntry& entry)
{
    if (!(entry.discriminant >= 0.0)) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (!(walls[i].distanceBack(entry.fraction) >= 0.0)) {
            return false;
        }
    }
    return true;
}

// Of three walls, drops the one whose plane the centre crossed first on its
// way in, the one whose distance reached 0 farthest back (the first of equal
// ones); the two left keep their order.
void dropFirstCrossedPlane(BandWall* walls)
{
    int first = 0;
    double firstFraction = -static_cast<double>(walls[0].present) / walls[0].change();
    for (int i = 1; i < 3; ++i) {
        const double fraction = -static_cast<double>(walls[i].present) / walls[i].change();
        if (fraction > firstFraction) {
            first = i;
            firstFraction = fraction;
        }
    }
    for (int i = first; i < 2; ++i) {
        walls[i] = walls[i + 1];
    }
}

} // namespace

// Where the walls stand against the ball now (`present`): signed distances
// of the centre, cm, and where the centre stood one whole velocity back.
struct Cuboid::WallSurvey {
    float present[wallCount];
    Point before;
    // Walls whose outer side holds the centre within the radius and held it
    // one sub-step ago, ascending.
    int touched[wallCount];
    int touchedCount = 0;
    // Walls with the centre on their inner side.
    int behindCount = 0;
    // Walls with the centre within the radius outside that had it on their
    // inner side one sub-step ago.
    int crossedCount = 0;
};

Cuboid::Cuboid(const Point& corner, const Vector& dir1, const Vector& dir2, const Vector& dir3,
               const QColor& color)
{
    walls[0] = Wall(corner, dir1, dir3, color);
    walls[1] = Wall(corner + dir1, dir2, dir3, color);
    walls[2] = Wall(corner + dir2, dir3, dir1, color);
    walls[3] = Wall(corner, dir3, dir2, color);
    walls[4] = Wall(corner, dir2, dir1, color);
    walls[5] = Wall(corner + dir3, dir1, dir2, color);
    for (int i = 0; i < wallCount; ++i) {
        planes.normalX[i] = walls[i].getNormalX();
        planes.normalY[i] = walls[i].getNormalY();
        planes.normalZ[i] = walls[i].getNormalZ();
        planes.offset[i] = walls[i].getOffset();
        planes.normalLength[i] = walls[i].getNormalLength();
    }
    const Vector diameter = (((corner + dir1) + dir2) + dir3) - corner;
    radius = diameter.length() / 2.0f;
    center = corner + diameter / 2.0f;
}

Cuboid::~Cuboid() = default;

void Cuboid::draw() const
{
    for (const Wall& wall : walls) {
        wall.draw();
    }
}

std::optional<Cuboid::Edge> Cuboid::findSharedEdge(int w0, int w1) const
{
    const SharedEdge& shared = sharedEdges[w0][w1];
    if (!shared.found) {
        return std::nullopt;
    }
    const WallPoints corners = walls[w0].getPoints();
    return Edge{corners[shared.first], corners[shared.second]};
}

std::optional<Point> Cuboid::findSharedCorner(int w0, int w1, int w2) const
{
    const int index = sharedCorners[w0][w1][w2];
    if (index < 0) {
        return std::nullopt;
    }
    return walls[w0].getPoints()[index];
}

Collision Cuboid::detectCollision(Ball& ball) const
{
    if (ball.getVelocity().isNull()) {
        return Collision();
    }
    WallSurvey survey = surveyWalls(ball);
    if (survey.behindCount == wallCount) {
        return entryContact(ball, survey);
    }
    // Outward normals keep the centre in front of at most one wall of each
    // opposite pair. A left-handed box (normals inwards) thinner than the
    // ball puts it in front of both: such walls share no edge or corner to
    // bounce from, and the ball passes.
    if (touchesOppositeWalls(survey)) {
        return Collision();
    }
    KESTRUNE_ASSERT(survey.touchedCount < maximumTouchedWalls, "colliding < 4");
    switch (survey.touchedCount) {
    case 1:
        if (survey.behindCount >= 5 || survey.crossedCount >= 1) {
            return faceContact(ball, survey.touched[0], survey.present[survey.touched[0]]);
        }
        break;
    case 2:
        if (survey.behindCount >= 4 || survey.crossedCount >= 1) {
            return edgeContact(ball, survey.touched[0], survey.touched[1]);
        }
        break;
    case 3:
        return cornerContact(ball, survey.touched[0], survey.touched[1], survey.touched[2]);
    default:
        break;
    }
    return Collision();
}

Cuboid::WallSurvey Cuboid::surveyWalls(const Ball& ball) const
{
    // The centre one whole velocity back is the centre of
    // ball.steppedBack(), without copying the ball. Its distance from a wall
    // only matters for a wall that holds the present centre within the
    // radius, and is measured there alone.
    const Point present = ball.getPosition();
    const float radius = ball.getRadius();
    WallSurvey survey;
    survey.before = present + (-ball.getVelocity());
    // Plane::distance of each wall, formed the same way; a division by a
    // length of exactly 1 gives the dividend, as Plane::distance's shortcut.
    for (int i = 0; i < wallCount; ++i) {
        survey.present[i] = (planes.normalX[i] * present.x + planes.normalY[i] * present.y +
                             planes.normalZ[i] * present.z + planes.offset[i]) /
                            planes.normalLength[i];
    }
    for (int i = 0; i < wallCount; ++i) {
        const float d = survey.present[i];
        if (d >= 0.0f && d <= radius) {
            // A distance one sub-step ago that is not a number (an
            // infinite velocity) makes the wall neither touched nor crossed.
            const float before = walls[i].distance(survey.before);
            if (before >= 0.0f) {
                survey.touched[survey.touchedCount] = i;
                ++survey.touchedCount;
            } else if (before < 0.0f) {
                ++survey.crossedCount;
            }
        } else if (d < 0.0f) {
            ++survey.behindCount;
        }
    }
    return survey;
}

bool Cuboid::touchesOppositeWalls(const WallSurvey& survey)
{
    for (int a = 0; a < survey.touchedCount; ++a) {
        for (int b = a + 1; b < survey.touchedCount; ++b) {
            if (oppositeWall[survey.touched[a]] == survey.touched[b]) {
                return true;
            }
        }
    }
    return false;
}

// The centre lies behind all six walls. A ball that was more than its
// radius in front of a wall one sub-step ago went into the box during that
// sub-step (a fast ball covers more than its radius per sub-step); it hit
// the wall whose distance fell to the radius last, at the moment it did so.
// Only a ball that lay in or on the box already is inside it.
Collision Cuboid::entryContact(Ball& ball, const WallSurvey& survey) const
{
    const float radius = ball.getRadius();
    int entryWall = -1;
    float entryFraction = 0.0f;
    float before[wallCount];
    for (int i = 0; i < wallCount; ++i) {
        const float d = survey.present[i];
        const float e = walls[i].distance(survey.before);
        before[i] = e;
        if (e > radius) {
            const float fraction = (radius - d) / (e - d);
            if (entryWall < 0 || fraction < entryFraction) {
                entryWall = i;
                entryFraction = fraction;
            }
        }
    }
    if (entryWall < 0) {
        return edgeEntryContact(ball, survey, before);
    }
    return Collision(&ball, walls[entryWall], -capped(entryFraction, faceTimeCap));
}

// The centre lies behind all six walls and was within the radius of every
// wall's plane one sub-step ago. Beside an edge or a corner that does not
// make it close to the box: the stepped-back centre may be in front of two
// or three walls, each by less than the radius, and still more than the
// radius from the edge or corner they share. Such a ball came into the box
// through the rounded band of width r around that edge or corner during the
// sub-step; it hit the edge or corner when it entered the band.
//
// The distances are measured in single precision as everywhere else; the
// entry time is solved in double, without fused operations (the build keeps
// contraction off), so that every build gives the same bits.
Collision Cuboid::edgeEntryContact(Ball& ball, const WallSurvey& survey,
                                   const float (&before)[wallCount]) const
{
    const double radius = ball.getRadius();
    const double radiusSquared = radius * radius;
    BandWall front[wallCount];
    int frontCount = 0;
    // For a box, the squared distance of the stepped-back centre from it.
    double squaredDistanceBefore = 0.0;
    for (int i = 0; i < wallCount; ++i) {
        const float e = before[i];
        if (e > 0.0f) {
            front[frontCount] = BandWall{i, survey.present[i], e};
            ++frontCount;
            squaredDistanceBefore += static_cast<double>(e) * static_cast<double>(e);
        }
    }
    if (frontCount < 2 || frontCount > 3 || squaredDistanceBefore <= radiusSquared) {
        // One sub-step ago the centre was within the radius of the box.
        throw insideCuboidException(&ball);
    }
    if (frontCount == 3) {
        const BandEntry corner = bandEntry(front, 3, radiusSquared, false);
        if (reachesCorner(front, corner)) {
            return bandCornerContact(ball, front[0].wall, front[1].wall, front[2].wall,
                                     corner.fraction);
        }
        dropFirstCrossedPlane(front);
    }
    const BandEntry edge = bandEntry(front, 2, radiusSquared, true);
    return bandEdgeContact(ball, front[0].wall, front[1].wall, edge.fraction);
}

// The contact record of an entry through the band around the edge of walls
// w0 < w1, `fraction` of a sub-step back, with the plane of an edge contact.
Collision Cuboid::bandEdgeContact(Ball& ball, int w0, int w1, double fraction) const
{
    const std::optional<Edge> edge = findSharedEdge(w0, w1);
    if (!edge) {
        // Opposite walls: only an inside-out box can have both in front.
        throw insideCuboidException(&ball);
    }
    return Collision(&ball, edgePlane(edge->first, w0, w1),
                     -capped(static_cast<float>(fraction), edgeTimeCap));
}

// The same for the corner of walls w0 < w1 < w2.
Collision Cuboid::bandCornerContact(Ball& ball, int w0, int w1, int w2, double fraction) const
{
    const std::optional<Point> corner = findSharedCorner(w0, w1, w2);
    if (!corner) {
        throw insideCuboidException(&ball);
    }
    return Collision(&ball, cornerPlane(*corner, w0, w1, w2),
                     -capped(static_cast<float>(fraction), edgeTimeCap));
}

// The plane through the edge of walls w0 < w1 (through `testPoint`, its
// first corner as w0 lists it) that faces halfway between both faces.
Plane Cuboid::edgePlane(const Point& testPoint, int w0, int w1) const
{
    return Plane(testPoint, walls[w0].getNormal() + walls[w1].getNormal());
}

// The plane through the corner of walls w0 < w1 < w2 that faces the
// normals' sum, added in this order.
Plane Cuboid::cornerPlane(const Point& corner, int w0, int w1, int w2) const
{
    return Plane(corner, (walls[w0].getNormal() + walls[w1].getNormal()) + walls[w2].getNormal());
}

// The record of a face, edge or corner contact `t` (0 <= t < 1) of a sub-step
// back, kept only while the ball approaches the box at that time. A ball in
// the band that moves away from the box is measured back along a line that
// meets the plane behind it, and its time is often at the cap; answering it
// would send it back into the box, pass after pass. A time of 0 is never
// resolved, and the record of a ball sliding along a face keeps it.
Collision Cuboid::whileApproaching(const Collision& record, const Ball& ball, float t) const
{
    if (t == 0.0f || approachesAt(ball, t)) {
        return record;
    }
    return Collision();
}

// Whether the ball, moved back `t` of a sub-step along its velocity, was
// approaching the box: the sum over the walls with the centre in front of
// them of distance (cm) times the velocity's normal component (cm per
// sub-step) is negative. For a box with right-angled edges that sum is half
// the rate at which the squared distance of the centre from the box
// changes, whichever face, edge or corner is nearest. Not a number counts
// as not approaching.
bool Cuboid::approachesAt(const Ball& ball, float t) const
{
    const Vector velocity = ball.getVelocity();
    const Point centre = ball.getPosition() + velocity * -t;
    float rate = 0.0f;
    for (const Wall& wall : walls) {
        const float distance = wall.distance(centre);
        if (distance > 0.0f) {
            rate = rate + distance * velocity.dot(wall.getNormal());
        }
    }
    return rate < 0.0f;
}

Collision Cuboid::faceContact(Ball& ball, int wall, float distance) const
{
    const float t = capped(fractionBack(ball, walls[wall], distance), faceTimeCap);
    return whileApproaching(Collision(&ball, walls[wall], -t), ball, t);
}

Collision Cuboid::edgeContact(Ball& ball, int w0, int w1) const
{
    const std::optional<Edge> edge = findSharedEdge(w0, w1);
    KESTRUNE_ASSERT(edge.has_value(), "found1");
    if (!edge) {
        return Collision();
    }
    const Point testPoint = edge->first;
    const Point testPoint1 = edge->second;
    // The nearest point of the edge's line to the centre.
    const Vector r0(Point(), testPoint);
    const Vector s = testPoint - testPoint1;
    const Vector r1(Point(), ball.getPosition());
    const float u = (r1 - r0).dot(s) / s.dot(s);
    const Vector dist = (r0 - r1) + s * u;
    const float edgeDistance = dist.length();
    if (!(edgeDistance < ball.getRadius())) {
        return Collision();
    }
    const Plane newPlane = edgePlane(testPoint, w0, w1);
    const float planeDistance = newPlane.distance(ball);
    float t = fractionBack(ball, newPlane, planeDistance);
    t = capped((planeDistance / edgeDistance) * t, edgeTimeCap);
    return whileApproaching(Collision(&ball, newPlane, -t), ball, t);
}

Collision Cuboid::cornerContact(Ball& ball, int w0, int w1, int w2) const
{
    const std::optional<Point> corner = findSharedCorner(w0, w1, w2);
    KESTRUNE_ASSERT(corner.has_value(), "found");
    if (!corner) {
        return Collision();
    }
    const Plane newPlane = cornerPlane(*corner, w0, w1, w2);
    const float planeDistance = newPlane.distance(ball);
    if (!(planeDistance < ball.getRadius())) {
        return Collision();
    }
    const float t = capped(fractionBack(ball, newPlane, planeDistance), edgeTimeCap);
    return whileApproaching(Collision(&ball, newPlane, -t), ball, t);
}
