// Cuboids: the six walls, the bounding sphere and the ball-box contact test
// with its face, edge and corner contacts (counted only while the ball
// approaches the box), the ball inside the box, the fast ball that enters a
// box within one sub-step, and the shared-corner search on axis-aligned and
// rotated boxes.

#include "objects/cuboid.h"
#include "game/gamesetup.h"
#include "objects/ball.h"
#include "objects/insidecuboidexception.h"
#include "physics/collision.h"
#include "tests/support/comparisons.h"
#include "tests/support/failedchecks.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <vector>

namespace {

const QColor boxColor(0, 120, 40);

// The box of corner (0, 0, 0) and edges 10 along x, y and z.
Cuboid cube()
{
    return Cuboid(Point(0, 0, 0), Vector(10, 0, 0), Vector(0, 10, 0), Vector(0, 0, 10), boxColor);
}

// The cushion at the +x end of the default table.
Cuboid endCushion()
{
    return Cuboid(Point(116.84f, -50.11f, -1.0f), Vector(10, 0, 0), Vector(0, 100.22f, 0),
                  Vector(0, 0, 7), boxColor);
}

Ball ballAt(const Point& centre, const Vector& velocity, float radius = 1.0f)
{
    Ball ball(centre, radius, 1.0f, QColor(255, 255, 255), 0);
    ball.setVelocity(velocity);
    return ball;
}

// A rigid motion: a turn about z, then about x, then a shift. Computed in
// double precision, so that the turned box's corners are as close as floats
// get to the exact ones and differ from them in the last bits.
struct Motion {
    double angleZ = 0.3;
    double angleX = 0.7;
    Vector shift{3.3f, -7.1f, 1.7f};

    // Leaves every point and vector exactly as it is.
    static Motion none() { return Motion{0.0, 0.0, Vector()}; }

    Vector turn(const Vector& v) const
    {
        const double x1 = std::cos(angleZ) * v.x - std::sin(angleZ) * v.y;
        const double y1 = std::sin(angleZ) * v.x + std::cos(angleZ) * v.y;
        const double z1 = v.z;
        const double y2 = std::cos(angleX) * y1 - std::sin(angleX) * z1;
        const double z2 = std::sin(angleX) * y1 + std::cos(angleX) * z1;
        return Vector(static_cast<float>(x1), static_cast<float>(y2), static_cast<float>(z2));
    }
    Point place(const Point& p) const
    {
        const Vector turned = turn(Vector(Point(), p));
        return Point(turned.x + shift.x, turned.y + shift.y, turned.z + shift.z);
    }
};

// The shared-edge search as a plain comparison of the walls' corner points.
bool exactSharedEdge(const Wall& w0, const Wall& w1, Point& testPoint, Point& testPoint1)
{
    const WallPoints points1 = w0.getPoints();
    const WallPoints points2 = w1.getPoints();
    bool found = false;
    bool found1 = false;
    testPoint = Point();
    testPoint1 = Point();
    for (int j = 0; j < 4 && !found1; ++j) {
        if (!found) {
            testPoint = points1[j];
        }
        testPoint1 = points1[j];
        for (int k = 0; k < 4 && !found1; ++k) {
            if (!found && testPoint == points2[k]) {
                found = true;
                continue;
            }
            found1 = testPoint1 == points2[k];
        }
    }
    return found1;
}

// The shared-corner search as a plain comparison of the walls' corner points.
bool exactSharedCorner(const Wall& w0, const Wall& w1, const Wall& w2, Point& testPoint)
{
    testPoint = Point();
    for (int l = 0; l < 4; ++l) {
        testPoint = w0.getPoints()[l];
        for (int m = 0; m < 4; ++m) {
            for (int n = 0; n < 4 && testPoint == w1.getPoints()[m]; ++n) {
                if (testPoint == w2.getPoints()[n]) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool opposite(int a, int b)
{
    return (a == 0 && b == 2) || (a == 1 && b == 3) || (a == 4 && b == 5);
}

} // namespace

Q_DECLARE_METATYPE(Cuboid)

class CuboidTest : public QObject {
    Q_OBJECT

private slots:
    void construction();
    void wallsOfTheBuildingTable();
    void leftHandedTripleTurnsNormalsInwards();
    void nearnessIsStrict();
    void contacts_data();
    void contacts();
    void faceContactStepsBackToTheRadius();
    void ballInside_data();
    void ballInside();
    void restingBallIsNeverMeasured();
    void notANumberOneStepAgoIsNeitherTouchedNorCrossed();
    void fastBallEntersThroughAFace_data();
    void fastBallEntersThroughAFace();
    void fastBallPassesAnEdgeOrCorner_data();
    void fastBallPassesAnEdgeOrCorner();
    void fastBallComesBackFromACushion_data();
    void fastBallComesBackFromACushion();
    void leavingACushionIsNoContact_data();
    void leavingACushionIsNoContact();
    void oppositeWallsGiveNoContact_data();
    void oppositeWallsGiveNoContact();
    void sharedCornersOfAxisAlignedBoxes_data();
    void sharedCornersOfAxisAlignedBoxes();
    void sharedCornersOfATurnedBox();

private:
    void addContactRows(bool turned);
};

void CuboidTest::construction()
{
    const Cuboid box = cube();
    VERIFY_EXACT(box.getCenter(), Point(5, 5, 5));
    QVERIFY(box.getRadius() == Vector(10, 10, 10).length() / 2.0f);
    QVERIFY(within(box.getRadius(), 5.0f * std::sqrt(3.0f), 1e-5f));

    const Vector outwards[] = {Vector(0, -1, 0), Vector(1, 0, 0),  Vector(0, 1, 0),
                               Vector(-1, 0, 0), Vector(0, 0, -1), Vector(0, 0, 1)};
    for (int i = 0; i < Cuboid::wallCount; ++i) {
        VERIFY_EXACT(box.getWall(i).getNormal(), outwards[i]);
        QCOMPARE(box.getWall(i).getColor(), boxColor);
    }
    VERIFY_EXACT(box.getWall(5).getPoint(), Point(0, 0, 10));
    QVERIFY(box.getWall(5).getOffset() == -10.0f);

    const Cuboid copy = box;
    VERIFY_EXACT(copy.getCenter(), box.getCenter());
    QVERIFY(copy.getRadius() == box.getRadius());
    VERIFY_EXACT(copy.getWall(3).getPoint(), box.getWall(3).getPoint());
}

void CuboidTest::wallsOfTheBuildingTable()
{
    const Point p(1, 2, 3);
    const Vector dir1(4, 0, 0);
    const Vector dir2(0, 5, 0);
    const Vector dir3(0, 0, 6);
    const Cuboid box(p, dir1, dir2, dir3, boxColor);

    struct Expected {
        Point corner;
        Vector edge1;
        Vector edge2;
    };
    const Expected walls[] = {{p, dir1, dir3}, {p + dir1, dir2, dir3}, {p + dir2, dir3, dir1},
                              {p, dir3, dir2}, {p, dir2, dir1},        {p + dir3, dir1, dir2}};
    for (int i = 0; i < Cuboid::wallCount; ++i) {
        const Wall& wall = box.getWall(i);
        VERIFY_EXACT(wall.getPoint(), walls[i].corner);
        VERIFY_EXACT(wall.getEdge1(), walls[i].edge1);
        VERIFY_EXACT(wall.getEdge2(), walls[i].edge2);
    }
    // diameter = (((p + dir1) + dir2) + dir3) - p, centre p + diameter / 2.
    VERIFY_EXACT(box.getCenter(), Point(3, 4.5f, 6));
    QVERIFY(box.getRadius() == Vector(4, 5, 6).length() / 2.0f);
}

void CuboidTest::leftHandedTripleTurnsNormalsInwards()
{
    const Cuboid box(Point(0, 0, 0), Vector(0, 10, 0), Vector(10, 0, 0), Vector(0, 0, 10),
                     boxColor);
    VERIFY_EXACT(box.getCenter(), Point(5, 5, 5));
    for (int i = 0; i < Cuboid::wallCount; ++i) {
        const Wall& wall = box.getWall(i);
        QVERIFY(wall.getNormal().dot(box.getCenter() - wall.getPoint()) > 0.0f);
    }
}

void CuboidTest::nearnessIsStrict()
{
    const Cuboid box = cube();
    const float reach = 1.0f + box.getRadius();
    const Point onTheSphere(5.0f + reach, 5, 5);
    QVERIFY((onTheSphere - box.getCenter()).length() == reach);
    QVERIFY(!box.isNear(ballAt(onTheSphere, Vector())));
    const Point closer(std::nextafter(onTheSphere.x, 0.0f), 5, 5);
    QVERIFY(box.isNear(ballAt(closer, Vector())));
}

void CuboidTest::addContactRows(bool turned)
{
    // Tolerances: exact where the time is 0.5 on an exact line or a cap,
    // else a few float roundings of the computed square roots.
    const float tight = turned ? 2e-5f : 0.0f;
    const float computed = turned ? 2e-5f : 5e-6f;
    const char* prefix = turned ? "turned box: " : "";
    const Vector up(0, 0, 1);
    QTest::addRow("%sface", prefix)
        << turned << Point(5, 5, 10.5f) << Vector(0, 0, -1) << true << up << -0.5f << tight;
    QTest::addRow("%sedge", prefix)
        << turned << Point(10.5f, 5, 10.5f) << Vector(-1, 0, -1) << true
        << Vector(1, 0, 1).normalized() << -(std::sqrt(2.0f) - 1.0f) / 2.0f << computed;
    QTest::addRow("%scorner", prefix)
        << turned << Point(10.4f, 10.4f, 10.4f) << Vector(-1, -1, -1) << true
        << Vector(1, 1, 1).normalized() << -(1.0f / std::sqrt(3.0f) - 0.4f) << computed;
    QTest::addRow("%sbeyond the face's edge", prefix)
        << turned << Point(12, 5, 10.5f) << Vector(0, 0, -1) << false << Vector() << 0.0f << 0.0f;
    QTest::addRow("%scrossed the side", prefix)
        << turned << Point(10.5f, 5, 10.5f) << Vector(1, 0, -1) << true << up << -0.5f << computed;
    QTest::addRow("%sslow: capped", prefix)
        << turned << Point(5, 5, 10.1f) << Vector(0, 0, -0.01f) << true << up << -0.98f << 0.0f;
    QTest::addRow("%sfar above", prefix)
        << turned << Point(5, 5, 13) << Vector(0, 0, -1) << false << Vector() << 0.0f << 0.0f;
    QTest::addRow("%sleaving the top: crossed", prefix)
        << turned << Point(5, 5, 10.5f) << Vector(0, 0, 1) << false << Vector() << 0.0f << 0.0f;
    QTest::addRow("%sedge, not reached", prefix)
        << turned << Point(10.8f, 5, 10.8f) << Vector(-1, 0, -1) << false << Vector() << 0.0f
        << 0.0f;
    // Moving away from the box inside its band: no contact, however far
    // back the line of motion meets the contact plane (the face's time
    // would be capped at 0.98, the edge's 0.52, the corner's 0.89).
    QTest::addRow("%sslow, leaving the top", prefix)
        << turned << Point(5, 5, 10.1f) << Vector(0, 0, 0.01f) << false << Vector() << 0.0f << 0.0f;
    QTest::addRow("%sleaving an edge", prefix)
        << turned << Point(10.5f, 5, 10.5f) << Vector(0.4f, 0, 0.4f) << false << Vector() << 0.0f
        << 0.0f;
    QTest::addRow("%sleaving a corner", prefix)
        << turned << Point(10.4f, 10.4f, 10.4f) << Vector(0.2f, 0.2f, 0.2f) << false << Vector()
        << 0.0f << 0.0f;
    // Beyond the end of the top face, with the +x face crossed: a face
    // contact at the cap. Moved back 0.98 of the velocity the centre lies
    // 0.005 beyond the +x plane and 0.598 above the top; whether it counts
    // is decided by the edge it is nearest to. Falling at 0.1 it approaches
    // that edge; falling at 0.001 it moves away from it.
    QTest::addRow("%sbeyond the face's end, nearing the edge", prefix)
        << turned << Point(10.495f, 5, 10.5f) << Vector(0.5f, 0, -0.1f) << true << up << -0.98f
        << tight;
    QTest::addRow("%sbeyond the face's end, leaving the edge", prefix)
        << turned << Point(10.495f, 5, 10.5f) << Vector(0.5f, 0, -0.001f) << false << Vector()
        << 0.0f << 0.0f;
    if (!turned) {
        // Sliding along the face: the line of motion never meets the plane.
        // On a turned box the normal and the velocity are no longer exactly
        // at right angles, so this case belongs to the axis-aligned box.
        QTest::addRow("%ssliding on the top", prefix)
            << turned << Point(5, 5, 10.5f) << Vector(1, 0, 0) << true << up << 0.0f << 0.0f;
    }
}

void CuboidTest::contacts_data()
{
    QTest::addColumn<bool>("turned");
    QTest::addColumn<Point>("centre");
    QTest::addColumn<Vector>("velocity");
    QTest::addColumn<bool>("contact");
    QTest::addColumn<Vector>("normal");
    QTest::addColumn<float>("time");
    QTest::addColumn<float>("tolerance");

    addContactRows(false);
    // The same cases on the cube turned about two axes and shifted: the
    // shared edge and the shared corner are still found, and the contacts
    // are the same up to the rounding of the turned coordinates.
    addContactRows(true);
}

void CuboidTest::contacts()
{
    QFETCH(bool, turned);
    QFETCH(Point, centre);
    QFETCH(Vector, velocity);
    QFETCH(bool, contact);
    QFETCH(Vector, normal);
    QFETCH(float, time);
    QFETCH(float, tolerance);

    const Motion motion = turned ? Motion() : Motion::none();
    const Cuboid box(motion.place(Point()), motion.turn(Vector(10, 0, 0)),
                     motion.turn(Vector(0, 10, 0)), motion.turn(Vector(0, 0, 10)), boxColor);
    const Point start = motion.place(centre);
    Ball ball = ballAt(start, motion.turn(velocity));
    const FailedChecks checks(FailedChecks::stop);
    const Collision found = box.detectCollision(ball);
    QCOMPARE(!found.isNull(), contact);
    QVERIFY2(within(found.getTime(), time, tolerance),
             QByteArray::number(found.getTime(), 'g', 9).constData());
    if (contact) {
        QVERIFY(found.getBall() == &ball);
        QVERIFY(found.isWallContact());
        VERIFY_WITHIN(found.getPlane().getNormal(), motion.turn(normal), turned ? 1e-5f : 1e-6f);
    } else {
        QVERIFY(found.getBall() == nullptr);
        QVERIFY(found.getOther() == nullptr);
    }
    // The ball itself is left as it was.
    VERIFY_EXACT(ball.getPosition(), start);
}

void CuboidTest::faceContactStepsBackToTheRadius()
{
    const Cuboid box = cube();
    Ball ball = ballAt(Point(5, 5, 10.5f), Vector(0, 0, -1));
    const Collision found = box.detectCollision(ball);
    ball.move(found.getTime());
    VERIFY_EXACT(ball.getPosition(), Point(5, 5, 11));
    QVERIFY(box.getWall(5).distance(ball) == 1.0f);
    // The record's plane is wall 5's: its offset, corner point and normal.
    QVERIFY(found.getPlane().getOffset() == -10.0f);
    VERIFY_EXACT(found.getPlane().getPoint(), Point(0, 0, 10));
}

void CuboidTest::ballInside_data()
{
    QTest::addColumn<Point>("centre");
    QTest::addColumn<Vector>("velocity");

    // Each centre lies behind all six walls and lay within the radius 1 of
    // the box one sub-step ago.
    QTest::newRow("in the middle") << Point(5, 5, 5) << Vector(1, 0, 0);
    QTest::newRow("came through the top face's band") << Point(5, 5, 9.5f) << Vector(0, 0, -1);
    QTest::newRow("came through an edge's band") << Point(9.5f, 5, 9.5f) << Vector(-1, 0, -1);
    QTest::newRow("came through a corner's band")
        << Point(9.7f, 9.7f, 9.7f) << Vector(-0.6f, -0.6f, -0.6f);
}

void CuboidTest::ballInside()
{
    QFETCH(Point, centre);
    QFETCH(Vector, velocity);

    const Cuboid box = cube();
    Ball ball = ballAt(centre, velocity);
    try {
        (void)box.detectCollision(ball);
        QFAIL("no exception for a ball inside the box");
    } catch (const insideCuboidException& inside) {
        QVERIFY(inside.ball == &ball);
        const insideCuboidException copy = inside;
        QVERIFY(copy.ball == &ball);
    }
}

void CuboidTest::restingBallIsNeverMeasured()
{
    const Cuboid box = cube();
    Ball inside = ballAt(Point(5, 5, 5), Vector());
    const Collision none = box.detectCollision(inside);
    QVERIFY(none.isNull());
    QVERIFY(none.getTime() == 0.0f);
    Ball onTop = ballAt(Point(5, 5, 10.5f), Vector());
    QVERIFY(box.detectCollision(onTop).isNull());
}

// Above the +y and top faces of the cube, moving along -y without limit: one
// sub-step back the +y wall is infinitely far in front, and the top wall's
// distance is 0 * infinity, not a number. Counted as crossed, that wall would
// turn the +y face into a contact although four walls are behind and nothing
// was crossed.
void CuboidTest::notANumberOneStepAgoIsNeitherTouchedNorCrossed()
{
    const Cuboid box = cube();
    const float infinity = std::numeric_limits<float>::infinity();
    Ball ball = ballAt(Point(5, 10.5f, 10.5f), Vector(0, -infinity, 0));
    QVERIFY(std::isnan(box.getWall(5).distance(ball.steppedBack())));
    const FailedChecks checks(FailedChecks::stop);
    const Collision found = box.detectCollision(ball);
    QVERIFY(found.isNull());
    QVERIFY(found.getBall() == nullptr);
}

void CuboidTest::fastBallEntersThroughAFace_data()
{
    QTest::addColumn<Cuboid>("box");
    QTest::addColumn<Point>("centre");
    QTest::addColumn<Vector>("velocity");
    QTest::addColumn<float>("radius");
    QTest::addColumn<Vector>("normal");
    QTest::addColumn<float>("time");

    // Stepped back the centre was 2.9 in front of the face, now 0.1 behind
    // it: its distance fell to the radius 2.96 / 3 of the sub-step ago.
    QTest::newRow("cushion, head on") << endCushion() << Point(116.94f, 0, 2.86f) << Vector(3, 0, 0)
                                      << 2.86f << Vector(-1, 0, 0) << -(2.86f + 0.1f) / 3.0f;
    QTest::newRow("cushion, 3.3 per sub-step")
        << endCushion() << Point(117.14f, 10, 2.86f) << Vector(3.3f, 0, 0) << 2.86f
        << Vector(-1, 0, 0) << -(2.86f + 0.3f) / 3.3f;
    // Over the top edge: the centre fell to the radius of the top face
    // 1.2 / 1.4 of a sub-step ago and to that of the side 1.2 / 1.6 ago; the
    // side was reached last, so it is the wall that was hit.
    QTest::newRow("over an edge, side last")
        << cube() << Point(9.8f, 5, 9.8f) << Vector(-1.6f, 0, -1.4f) << 1.0f << Vector(1, 0, 0)
        << -0.75f;
    QTest::newRow("over an edge, top last")
        << cube() << Point(9.8f, 5, 9.8f) << Vector(-1.4f, 0, -1.6f) << 1.0f << Vector(0, 0, 1)
        << -0.75f;
}

void CuboidTest::fastBallEntersThroughAFace()
{
    QFETCH(Cuboid, box);
    QFETCH(Point, centre);
    QFETCH(Vector, velocity);
    QFETCH(float, radius);
    QFETCH(Vector, normal);
    QFETCH(float, time);

    Ball ball = ballAt(centre, velocity, radius);
    const FailedChecks checks(FailedChecks::stop);
    const Collision found = box.detectCollision(ball);
    QVERIFY(!found.isNull());
    QVERIFY(found.getBall() == &ball);
    VERIFY_EXACT(found.getPlane().getNormal(), normal);
    QVERIFY2(within(found.getTime(), time, 2e-5f),
             QByteArray::number(found.getTime(), 'g', 9).constData());

    // Stepped back to that moment the centre is the radius in front.
    ball.move(found.getTime());
    QVERIFY(within(found.getPlane().distance(ball), radius, 2e-5f));
}

void CuboidTest::fastBallPassesAnEdgeOrCorner_data()
{
    QTest::addColumn<Point>("centre");
    QTest::addColumn<Vector>("velocity");
    QTest::addColumn<Vector>("normal");
    QTest::addColumn<float>("time");
    // The edge's line (a point and its direction) or the corner (a zero
    // direction) that the centre was the radius away from at that time.
    QTest::addColumn<Point>("feature");
    QTest::addColumn<Vector>("along");

    // The radius is 1. One sub-step ago each centre was in front of two or
    // three walls, every one by less than the radius, yet more than the
    // radius from the box; now it is behind all six.
    const Point topEdge(10, 0, 10);
    QTest::newRow("edge of the +x and top faces")
        << Point(9.8f, 5, 9.8f) << Vector(-1, 0, -1) << Vector(1, 0, 1).normalized()
        << -static_cast<float>((std::sqrt(2.0) + 0.4) / 2.0) << topEdge << Vector(0, 1, 0);
    QTest::newRow("corner of the +x, +y and top faces")
        << Point(9.9f, 9.9f, 9.9f) << Vector(-0.8f, -0.8f, -0.8f) << Vector(1, 1, 1).normalized()
        << -static_cast<float>((std::sqrt(1.92) + 0.24) / 1.92) << Point(10, 10, 10) << Vector();
    // In front of three walls, but the centre came within the radius of the
    // top face's plane (the plane it crossed first) only beside the corner:
    // it touched the edge of the other two.
    QTest::newRow("three walls in front, beside the corner")
        << Point(9.9f, 9.9f, 9.5f) << Vector(-1, -1, -0.6f) << Vector(1, 1, 0).normalized()
        << -static_cast<float>((std::sqrt(2.0) + 0.2) / 2.0) << Point(10, 10, 0) << Vector(0, 0, 1);
}

// A ball fast enough to cross the band of the radius around an edge or a
// corner within one sub-step, without coming within the radius of the box
// at the sub-step's start: the contact is with that edge or corner, at the
// moment the centre entered its band, not a ball found inside.
void CuboidTest::fastBallPassesAnEdgeOrCorner()
{
    QFETCH(Point, centre);
    QFETCH(Vector, velocity);
    QFETCH(Vector, normal);
    QFETCH(float, time);
    QFETCH(Point, feature);
    QFETCH(Vector, along);

    const Cuboid box = cube();
    Ball ball = ballAt(centre, velocity);
    const FailedChecks checks(FailedChecks::stop);
    Collision found;
    try {
        found = box.detectCollision(ball);
    } catch (const insideCuboidException&) {
        QFAIL("found inside the box");
    }
    QVERIFY(found.getBall() == &ball);
    QVERIFY(within(found.getPlane().getNormal(), normal, 1e-6f));
    QVERIFY2(within(found.getTime(), time, 1e-6f),
             QByteArray::number(found.getTime(), 'g', 9).constData());

    ball.move(found.getTime());
    Vector offset = ball.getPosition() - feature;
    if (!along.isNull()) {
        offset = offset - along * offset.dot(along);
    }
    QVERIFY2(within(offset.length(), 1.0f, 1e-5f),
             QByteArray::number(offset.length(), 'g', 9).constData());
    // The answer turns the ball away from the edge or corner.
    found.respond();
    QVERIFY(found.getPlane().getNormal().dot(ball.getVelocity()) > 0.0f);
}

void CuboidTest::fastBallComesBackFromACushion_data()
{
    QTest::addColumn<float>("speed");
    QTest::addColumn<float>("degrees");

    for (float speed : {3.0f, 3.3f}) {
        for (float degrees : {0.0f, 12.0f, 20.0f, 45.0f}) {
            const QByteArray name = "speed " + QByteArray::number(speed) + ", " +
                                    QByteArray::number(degrees) + " degrees";
            QTest::newRow(name.constData()) << speed << degrees;
        }
    }
}

// A ball rolls into the +x end cushion at up to 3.3 cm per sub-step, more
// than its radius, from start points spread over one sub-step's way; each
// sub-step it moves, is tested, and on a contact is moved back to the
// contact, answered and moved on, as the simulation does. It must always
// come back, however deep into the cushion a sub-step takes its centre.
void CuboidTest::fastBallComesBackFromACushion()
{
    QFETCH(float, speed);
    QFETCH(float, degrees);

    const float radius = 2.86f;
    const double radians = degrees * M_PI / 180.0;
    const Vector velocity(static_cast<float>(speed * std::cos(radians)),
                          static_cast<float>(speed * std::sin(radians)), 0.0f);
    const Cuboid cushion = endCushion();
    const float face = 116.84f;
    int centresPastTheFace = 0;
    for (int start = 0; start < 400; ++start) {
        const Point from(100.0f + start * 0.01f, -30.0f, radius);
        Ball ball = ballAt(from, velocity, radius);
        try {
            for (int step = 0; step < 30; ++step) {
                ball.move(1.0f);
                if (ball.getPosition().x > face) {
                    ++centresPastTheFace;
                }
                if (!cushion.isNear(ball)) {
                    continue;
                }
                Collision contact = cushion.detectCollision(ball);
                if (contact.getTime() < 0.0f) {
                    ball.move(contact.getTime());
                    contact.respond();
                    ball.move(-contact.getTime());
                }
            }
        } catch (const insideCuboidException&) {
            QFAIL(
                ("lost in the cushion from x = " + QByteArray::number(from.x, 'g', 9)).constData());
        }
        QVERIFY2(ball.getVelocity().x < 0.0f && ball.getPosition().x < face - radius,
                 ("not back from x = " + QByteArray::number(from.x, 'g', 9)).constData());
    }
    // The sweep reaches the case it is about whenever a sub-step takes the
    // ball further towards the face than its radius.
    if (velocity.x > radius) {
        QVERIFY(centresPastTheFace > 0);
    }
}

void CuboidTest::leavingACushionIsNoContact_data()
{
    QTest::addColumn<Point>("centre");
    QTest::addColumn<Vector>("velocity");

    // Balls of radius 2.86 inside the band of a jaw at the +x corner pocket
    // of the +y side, as met in shots on the default rack, each moving away
    // from the cushion. The first is beyond the end of the jaw's inner face,
    // which the test classifies as touched; its time would be capped at
    // 0.98. The second is nearest the jaw's edge, 0.173 of a sub-step back.
    QTest::newRow("beyond the end of the jaw's face")
        << Point(110.395081f, 56.1374016f, 2.86f) << Vector(2.18150592f, -0.401169091f, 0);
    QTest::newRow("leaving the jaw's edge")
        << Point(110.009644f, 55.9788857f, 2.86f) << Vector(1.16075397f, 0.465270013f, 0);
}

// No box of the default table answers the receding ball.
void CuboidTest::leavingACushionIsNoContact()
{
    QFETCH(Point, centre);
    QFETCH(Vector, velocity);

    std::vector<Cuboid> table;
    GameSetup(GameSetup::noFile).buildDefaultTable(table);
    const FailedChecks checks(FailedChecks::stop);
    Ball ball = ballAt(centre, velocity, 2.86f);
    int near = 0;
    for (const Cuboid& box : table) {
        if (box.isNear(ball)) {
            ++near;
            QVERIFY(box.detectCollision(ball).isNull());
        }
    }
    QVERIFY(near > 0);
}

void CuboidTest::oppositeWallsGiveNoContact_data()
{
    QTest::addColumn<Cuboid>("box");
    QTest::addColumn<Point>("centre");
    QTest::addColumn<Vector>("velocity");
    QTest::addColumn<float>("radius");

    // Left-handed boxes have their normals inwards, so a ball inside a box
    // thinner than itself stands in front of both walls of a pair at once.
    const Cuboid unitInsideOut(Point(0, 0, 0), Vector(0, 1, 0), Vector(1, 0, 0), Vector(0, 0, 1),
                               boxColor);
    const Cuboid plateInsideOut(Point(0, 0, 0), Vector(0, 100, 0), Vector(100, 0, 0),
                                Vector(0, 0, 1), boxColor);
    // The setup line "8 3 -1  6 0 0  0 0 7  92 0.86 0  0 0 0" that once
    // stopped the game on a failed check.
    const Cuboid thinWall(Point(8, 3, -1), Vector(6, 0, 0), Vector(0, 0, 7), Vector(92, 0.86f, 0),
                          boxColor);
    QTest::newRow("six walls touched")
        << unitInsideOut << Point(0.5f, 0.5f, 0.5f) << Vector(0.01f, 0, 0) << 1.0f;
    QTest::newRow("two opposite walls")
        << plateInsideOut << Point(0.5f, 50, 0.5f) << Vector(1, 0, 0) << 1.0f;
    QTest::newRow("two opposite walls and a third")
        << plateInsideOut << Point(0.5f, 0.5f, 0.5f) << Vector(1, 0, 0) << 1.0f;
    QTest::newRow("thin left-handed wall from a setup file")
        << thinWall << Point(57, 3.43f, 2.86f) << Vector(0, 0.1f, 0) << 2.86f;
}

void CuboidTest::oppositeWallsGiveNoContact()
{
    QFETCH(Cuboid, box);
    QFETCH(Point, centre);
    QFETCH(Vector, velocity);
    QFETCH(float, radius);

    Ball ball = ballAt(centre, velocity, radius);
    const FailedChecks checks(FailedChecks::stop);
    QVERIFY(box.detectCollision(ball).isNull());
    QVERIFY(checks.texts().empty());
}

void CuboidTest::sharedCornersOfAxisAlignedBoxes_data()
{
    QTest::addColumn<Cuboid>("box");

    QTest::newRow("cube") << cube();
    QTest::newRow("end cushion") << endCushion();
    QTest::newRow("bed") << Cuboid(Point(-126.84f, -68.42f, -11), Vector(253.68f, 0, 0),
                                   Vector(0, 136.84f, 0), Vector(0, 0, 10), boxColor);
    QTest::newRow("negative edges") << Cuboid(Point(3, 2, 1), Vector(-0.7f, 0, 0),
                                              Vector(0, 0, -1.3f), Vector(0, 9.1f, 0), boxColor);
    QTest::newRow("left-handed") << Cuboid(Point(0.1f, 0.2f, 0.3f), Vector(0, 10, 0),
                                           Vector(10, 0, 0), Vector(0, 0, 10), boxColor);
}

// On boxes whose edges lie along the axes every corner sum is exact, so the
// search by the box's topology must give the very corners, in the very
// order, that comparing the corner points gives.
void CuboidTest::sharedCornersOfAxisAlignedBoxes()
{
    QFETCH(Cuboid, box);

    for (int w0 = 0; w0 < Cuboid::wallCount; ++w0) {
        for (int w1 = w0 + 1; w1 < Cuboid::wallCount; ++w1) {
            Point exactFirst, exactSecond;
            const std::optional<Cuboid::Edge> edge = box.findSharedEdge(w0, w1);
            const bool exactFound =
                exactSharedEdge(box.getWall(w0), box.getWall(w1), exactFirst, exactSecond);
            QCOMPARE(edge.has_value(), exactFound);
            QCOMPARE(edge.has_value(), !opposite(w0, w1));
            if (edge) {
                VERIFY_EXACT(edge->first, exactFirst);
                VERIFY_EXACT(edge->second, exactSecond);
            }
            for (int w2 = w1 + 1; w2 < Cuboid::wallCount; ++w2) {
                Point exactCorner;
                const std::optional<Point> corner = box.findSharedCorner(w0, w1, w2);
                QCOMPARE(corner.has_value(), exactSharedCorner(box.getWall(w0), box.getWall(w1),
                                                               box.getWall(w2), exactCorner));
                QCOMPARE(corner.has_value(),
                         !opposite(w0, w1) && !opposite(w0, w2) && !opposite(w1, w2));
                if (corner) {
                    VERIFY_EXACT(*corner, exactCorner);
                }
            }
        }
    }
}

// On a turned box two walls reach a corner by different sums, which differ
// in the last bits: comparing points misses shared corners, the topology
// does not, and what it finds are the same corners up to that rounding.
void CuboidTest::sharedCornersOfATurnedBox()
{
    const Motion motion;
    const Cuboid turned(motion.place(Point()), motion.turn(Vector(10, 0, 0)),
                        motion.turn(Vector(0, 10, 0)), motion.turn(Vector(0, 0, 10)), boxColor);
    const Cuboid box = cube();
    int missedByComparing = 0;
    for (int w0 = 0; w0 < Cuboid::wallCount; ++w0) {
        for (int w1 = w0 + 1; w1 < Cuboid::wallCount; ++w1) {
            if (opposite(w0, w1)) {
                continue;
            }
            Point exactFirst, exactSecond;
            const std::optional<Cuboid::Edge> edge = turned.findSharedEdge(w0, w1);
            QVERIFY(edge);
            if (!exactSharedEdge(turned.getWall(w0), turned.getWall(w1), exactFirst, exactSecond)) {
                ++missedByComparing;
            }
            const std::optional<Cuboid::Edge> straight = box.findSharedEdge(w0, w1);
            QVERIFY(straight);
            VERIFY_WITHIN(edge->first, motion.place(straight->first), 2e-5f);
            VERIFY_WITHIN(edge->second, motion.place(straight->second), 2e-5f);
            for (int w2 = w1 + 1; w2 < Cuboid::wallCount; ++w2) {
                if (opposite(w0, w2) || opposite(w1, w2)) {
                    continue;
                }
                const std::optional<Point> corner = turned.findSharedCorner(w0, w1, w2);
                const std::optional<Point> straight = box.findSharedCorner(w0, w1, w2);
                QVERIFY(corner && straight);
                VERIFY_WITHIN(*corner, motion.place(*straight), 2e-5f);
            }
        }
    }
    QVERIFY(missedByComparing > 0);
}

QTEST_APPLESS_MAIN(CuboidTest)
#include "cuboidtest.moc"
