// Contact records: construction, copies that re-point the other party, the
// null test, and the wall and ball-ball responses.

#include "physics/collision.h"
#include "objects/ball.h"
#include "tests/support/comparisons.h"

#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

Q_DECLARE_METATYPE(Plane)

namespace {

constexpr float radius = Ball::standardRadius;

Ball ballAt(const Point& centre, const Vector& velocity, float weight = 1.0f, int id = 1)
{
    Ball ball(centre, radius, weight, QColor(200, 0, 0), id);
    ball.setVelocity(velocity);
    return ball;
}

Ball sizedBallAt(const Point& centre, float ballRadius, const Vector& velocity, float weight,
                 int id)
{
    Ball ball(centre, ballRadius, weight, QColor(200, 0, 0), id);
    ball.setVelocity(velocity);
    return ball;
}

// The plane x = -1 facing +x (offset 1).
Plane wallAtMinusOne()
{
    return Plane(Point(-1, 0, 0), Vector(1, 0, 0));
}

// A ball that has rested since the start of the latest sub-step at `centre`
// (so that its step start is there) and then got `velocity`.
Ball restedThenHit(const Point& stepStart, const Point& centre, const Vector& velocity,
                   float weight)
{
    Ball ball = ballAt(stepStart, Vector(), weight);
    ball.move(1.0f);
    ball.setPosition(centre);
    ball.setVelocity(velocity);
    return ball;
}

// The same bits in every component: +0 and -0 differ.
bool sameBits(const Vector& a, const Vector& b)
{
    return std::memcmp(&a.x, &b.x, sizeof(float)) == 0 &&
           std::memcmp(&a.y, &b.y, sizeof(float)) == 0 &&
           std::memcmp(&a.z, &b.z, sizeof(float)) == 0;
}

} // namespace

class CollisionTest : public QObject {
    Q_OBJECT

private slots:
    void emptyRecord();
    void wallRecord();
    void ballRecord();
    void copiesRepointTheirOwnPlane();
    void wallResponse_data();
    void wallResponse();
    void wallResponseWithoutADirection_data();
    void wallResponseWithoutADirection();
    void wallResponseToAVelocityOfLengthZero_data();
    void wallResponseToAVelocityOfLengthZero();
    void ballResponse_data();
    void ballResponse();
    void ballResponseStaysInTheTablePlane_data();
    void ballResponseStaysInTheTablePlane();
    void sameCentreAndVelocityKeepsBoth_data();
    void sameCentreAndVelocityKeepsBoth();
    void raisedFactor_data();
    void raisedFactor();
};

void CollisionTest::emptyRecord()
{
    const Collision empty;
    QVERIFY(empty.getBall() == nullptr);
    QVERIFY(empty.getOther() == nullptr);
    QVERIFY(empty.getPlane().isNull());
    QVERIFY(empty.getTime() == 0.0f);
    QVERIFY(empty.isNull());
    QVERIFY(!empty.isWallContact());
}

void CollisionTest::wallRecord()
{
    Ball ball = ballAt(Point(0, 0, radius), Vector(-1, 0, 0));
    const Collision contact(&ball, wallAtMinusOne(), -0.25f);
    QVERIFY(contact.getBall() == &ball);
    QVERIFY(contact.getOther() == &contact.getPlane());
    QVERIFY(contact.isWallContact());
    QVERIFY(!contact.isNull());
    QVERIFY(contact.getTime() == -0.25f);
    QVERIFY(contact.getPlane().getOffset() == 1.0f);
}

void CollisionTest::ballRecord()
{
    Ball a = ballAt(Point(0, 0, radius), Vector(1, 0, 0));
    Ball b = ballAt(Point(5, 0, radius), Vector());
    const Collision contact(&a, &b, 0.0f);
    QVERIFY(contact.getBall() == &a);
    QVERIFY(contact.getOther() == &b);
    QVERIFY(!contact.isWallContact());
    // Null by the plane test, as every ball-ball record is.
    QVERIFY(contact.isNull());
}

void CollisionTest::copiesRepointTheirOwnPlane()
{
    Ball ball = ballAt(Point(0, 0, radius), Vector(-1, 0, 0));
    auto source = std::make_unique<Collision>(&ball, wallAtMinusOne(), -0.5f);
    const Collision copied(*source);
    Collision assigned;
    assigned = *source;
    *source = Collision();
    source.reset();
    const Collision* copies[] = {&copied, &assigned};
    for (const Collision* copy : copies) {
        QVERIFY(copy->getOther() == &copy->getPlane());
        QVERIFY(copy->getBall() == &ball);
        QVERIFY(copy->getTime() == -0.5f);
        QVERIFY(copy->getPlane().getOffset() == 1.0f);
    }

    // A ball-ball record keeps its other ball, and a wall record assigned
    // over by it no longer designates its plane.
    Ball other = ballAt(Point(5, 0, radius), Vector());
    const Collision pair(&ball, &other, 0.0f);
    Collision overwritten = copied;
    overwritten = pair;
    QVERIFY(overwritten.getOther() == &other);
    QVERIFY(!overwritten.isWallContact());
    QVERIFY(overwritten.getPlane().isNull());
    const Collision pairCopy(pair);
    QVERIFY(pairCopy.getOther() == &other);

    Collision self = copied;
    self = *&self;
    QVERIFY(self.getOther() == &self.getPlane());
}

void CollisionTest::wallResponse_data()
{
    QTest::addColumn<Plane>("plane");
    QTest::addColumn<Point>("centre");
    QTest::addColumn<Vector>("velocity");
    QTest::addColumn<Vector>("expected");
    QTest::addColumn<float>("tolerance");

    const Plane wall = wallAtMinusOne();
    const Point centre(0, 0, radius);
    // Mirror point (-2, 0, 2.86); the motion meets the plane at (-1, 0, 2.86).
    QTest::newRow("head on") << wall << centre << Vector(-1, 0, 0) << Vector(0.8f, 0, 0) << 0.0f;
    QTest::newRow("oblique: mirrored")
        << wall << centre << Vector(-1, 1, 0) << Vector(0.8f, 0.8f, 0) << 0.0f;
    QTest::newRow("parallel: along the normal")
        << wall << centre << Vector(0, 1, 0) << Vector(0.8f, 0, 0) << 0.0f;
    // Moving away, the line meets the plane behind the ball at (-1, -1):
    // the reverse of the mirror image.
    QTest::newRow("moving away: reversed mirror")
        << wall << centre << Vector(1, 1, 0) << Vector(0.8f, -0.8f, 0) << 0.0f;
    // With no gravity a vertical part would carry the ball into the bed or
    // into the air for good: the ball keeps only the part of its new
    // velocity in the table plane, at that part's own speed. The mirror
    // image (2.4, 0.4, 0.08) keeps (2.4, 0.4, 0).
    QTest::newRow("fast, off axis, with a vertical part")
        << wall << Point(2, 7, radius) << Vector(-3, 0.5f, 0.1f) << Vector(2.4f, 0.4f, 0) << 2e-6f;
    // A face leaning at 45 degrees, such as a top edge's contact plane: the
    // mirror image (0, 0.8, 0.8) of (1, 1, 0) would send the ball up.
    QTest::newRow("leaning face") << Plane(Point(100, 0, 6), Vector(-1, 0, 1)) << Point(95, 0, 9)
                                  << Vector(1, 1, 0) << Vector(0, 0.8f, 0) << 2e-6f;
    // The bed under a ball that sinks into it.
    QTest::newRow("the bed, sinking") << Plane(Point(0, 0, 0), Vector(0, 0, 1)) << centre
                                      << Vector(1, 0, -1) << Vector(0.8f, 0, 0) << 2e-6f;
}

// The new velocity, its height part +0, and the previous velocity the one
// before the response.
void CollisionTest::wallResponse()
{
    QFETCH(Plane, plane);
    QFETCH(Point, centre);
    QFETCH(Vector, velocity);
    QFETCH(Vector, expected);
    QFETCH(float, tolerance);

    Ball ball = ballAt(centre, velocity);
    Collision contact(&ball, plane, -0.1f);
    contact.respond();
    VERIFY_WITHIN(ball.getVelocity(), expected, tolerance);
    QVERIFY(sameBits(Vector(0, 0, ball.getVelocity().z), Vector()));
    VERIFY_EXACT(ball.getPreviousVelocity(), velocity);
    VERIFY_EXACT(ball.getPosition(), centre);
}

void CollisionTest::wallResponseWithoutADirection_data()
{
    QTest::addColumn<Plane>("plane");
    QTest::addColumn<Point>("centre");
    QTest::addColumn<Vector>("velocity");
    QTest::addColumn<Vector>("expected");

    const Point onThePlane(-1, 3, radius);
    QTest::newRow("into the plane")
        << wallAtMinusOne() << onThePlane << Vector(-1, 1, 0) << Vector(0.8f, 0.8f, 0);
    QTest::newRow("out of the plane")
        << wallAtMinusOne() << onThePlane << Vector(2, 0, 1) << Vector(-1.6f, 0, 0);
    QTest::newRow("along the plane")
        << wallAtMinusOne() << onThePlane << Vector(0, 1, 0) << Vector(0, 0.8f, 0);
    // 1e-30 cm in front of the plane x = 0: the meeting point lies 1e-30
    // cm from the mirrored centre, a difference whose float length is 0.
    QTest::newRow("meeting point 1e-30 from the mirrored centre")
        << Plane(Point(0, 0, 0), Vector(1, 0, 0)) << Point(1e-30f, 3, radius) << Vector(-1, 1, 0)
        << Vector(0.8f, 0.8f, 0);
}

// The mirror point and the meeting point coincide, or lie too close for
// the float length of their difference: instead of dividing by that
// length of 0 the velocity is mirrored in the plane at 0.8 of its speed.
void CollisionTest::wallResponseWithoutADirection()
{
    QFETCH(Plane, plane);
    QFETCH(Point, centre);
    QFETCH(Vector, velocity);
    QFETCH(Vector, expected);

    Ball ball = ballAt(centre, velocity);
    Collision contact(&ball, plane, -0.1f);
    QVERIFY(contact.getPlane().distance(ball) < 1e-29f);
    contact.respond();
    VERIFY_WITHIN(ball.getVelocity(), expected, 1e-6f);
}

void CollisionTest::wallResponseToAVelocityOfLengthZero_data()
{
    QTest::addColumn<Plane>("plane");
    QTest::addColumn<Point>("centre");
    QTest::addColumn<Vector>("velocity");

    // A top edge's contact plane, leaning at 45 degrees, under a ball that
    // sinks at 2^-149 cm per sub-step: n . v is the same subnormal, and the
    // line parameter overflows to infinity.
    const float smallest = std::numeric_limits<float>::denorm_min();
    QTest::newRow("top edge, (0, 0, -2^-149)")
        << Plane(Point(100, 0, 6), Vector(-1, 0, 1)) << Point(95, 0, 9) << Vector(0, 0, -smallest);
    // Along a face's normal at 1e-40 cm per sub-step: the meeting point lies
    // 1e40 cm away, beyond the float range.
    QTest::newRow("face, (-1e-40, 0, 0)")
        << wallAtMinusOne() << Point(0, 0, radius) << Vector(-1e-40f, 0, 0);
}

// A velocity whose float length is 0 leaves the wall at 0.8 of 0: the ball
// stops, with every component +0, instead of taking infinities and NaN
// from a meeting point beyond the float range.
void CollisionTest::wallResponseToAVelocityOfLengthZero()
{
    QFETCH(Plane, plane);
    QFETCH(Point, centre);
    QFETCH(Vector, velocity);

    QVERIFY(velocity.length() == 0.0f && !velocity.isNull());
    Ball ball = ballAt(centre, velocity);
    Collision contact(&ball, plane, -0.5f);
    QVERIFY(contact.getPlane().distance(ball) > 0.0f);
    contact.respond();
    QVERIFY2(sameBits(ball.getVelocity(), Vector()), describe(ball.getVelocity()).constData());
    QVERIFY(sameBits(ball.getPreviousVelocity(), velocity));
}

void CollisionTest::ballResponse_data()
{
    QTest::addColumn<Point>("centreA");
    QTest::addColumn<Vector>("velocityA");
    QTest::addColumn<float>("weightA");
    QTest::addColumn<Point>("centreB");
    QTest::addColumn<Vector>("velocityB");
    QTest::addColumn<float>("weightB");
    QTest::addColumn<Vector>("expectedA");
    QTest::addColumn<Vector>("expectedB");

    const Point origin(0, 0, radius);
    const Point ahead(5.72f, 0, radius);
    // Elastic along the axis, then 0.9 of it.
    const double white = 1.09;
    const double other = 1.0;
    const float keeps = static_cast<float>((white - other) / (white + other) * 2.0 * 0.9);
    const float gives = static_cast<float>(2.0 * white / (white + other) * 2.0 * 0.9);
    QTest::newRow("white on a resting ball")
        << origin << Vector(2, 0, 0) << 1.09f << ahead << Vector() << 1.0f << Vector(keeps, 0, 0)
        << Vector(gives, 0, 0);
    QTest::newRow("resting ball first") << ahead << Vector() << 1.0f << origin << Vector(2, 0, 0)
                                        << 1.09f << Vector(gives, 0, 0) << Vector(keeps, 0, 0);
    QTest::newRow("equal weights, head on") << origin << Vector(2, 0, 0) << 1.0f << ahead
                                            << Vector() << 1.0f << Vector() << Vector(1.8f, 0, 0);
    QTest::newRow("equal weights, towards each other")
        << origin << Vector(1, 0, 0) << 1.0f << ahead << Vector(-0.5f, 0, 0) << 1.0f
        << Vector(-0.45f, 0, 0) << Vector(0.9f, 0, 0);
    // The axis from B to A is (-0.6, -0.8): A's axial part (0.72, 0.96)
    // goes to B, its cross part (1.28, -0.96) stays; both times 0.9.
    QTest::newRow("glancing") << origin << Vector(2, 0, 0) << 1.0f << Point(3, 4, radius)
                              << Vector() << 1.0f << Vector(1.152f, -0.864f, 0)
                              << Vector(0.648f, 0.864f, 0);
    // Centres on one point: the axis is the relative motion, from B to A.
    QTest::newRow("same centre, one at rest") << origin << Vector(2, 0, 0) << 1.0f << origin
                                              << Vector() << 1.0f << Vector() << Vector(1.8f, 0, 0);
    QTest::newRow("same centre, crossing")
        << origin << Vector(1, 0, 0) << 1.0f << origin << Vector(0, 1, 0) << 1.0f
        << Vector(0, 0.9f, 0) << Vector(0.9f, 0, 0);
    // Centres 1.3367e-23 apart: the difference is not the zero vector, but
    // its square underflows and its float length is 0, so the axis is the
    // relative motion, as for one point. 1e-18 apart the length is not 0
    // and the line of centres, along x, is the axis.
    QTest::newRow("1.3367e-23 apart, crossing")
        << Point(1.3367e-23f, 0, radius) << Vector(1, 0, 0) << 1.0f << origin << Vector(0, 1, 0)
        << 1.0f << Vector(0, 0.9f, 0) << Vector(0.9f, 0, 0);
    QTest::newRow("1e-18 apart, crossing")
        << Point(1e-18f, 0, radius) << Vector(1, 0, 0) << 1.0f << origin << Vector(0, 1, 0) << 1.0f
        << Vector() << Vector(0.9f, 0.9f, 0);
    QTest::newRow("both moving, unequal")
        << origin << Vector(1, 1, 0) << 2.0f << ahead << Vector(-1, 0.5f, 0) << 1.0f
        << Vector(static_cast<float>(-1.0 / 3 * 0.9), 0.9f, 0)
        << Vector(static_cast<float>(5.0 / 3 * 0.9), 0.45f, 0);
}

void CollisionTest::ballResponse()
{
    QFETCH(Point, centreA);
    QFETCH(Vector, velocityA);
    QFETCH(float, weightA);
    QFETCH(Point, centreB);
    QFETCH(Vector, velocityB);
    QFETCH(float, weightB);
    QFETCH(Vector, expectedA);
    QFETCH(Vector, expectedB);

    // Fresh balls both start their step at the origin: no raised factor.
    Ball a = ballAt(centreA, velocityA, weightA, 0);
    Ball b = ballAt(centreB, velocityB, weightB, 3);
    Collision contact(&a, &b, 0.0f);
    contact.respond();
    VERIFY_WITHIN(a.getVelocity(), expectedA, 2e-6f);
    VERIFY_WITHIN(b.getVelocity(), expectedB, 2e-6f);
    VERIFY_EXACT(a.getPreviousVelocity(), velocityA);
    VERIFY_EXACT(b.getPreviousVelocity(), velocityB);
}

void CollisionTest::ballResponseStaysInTheTablePlane_data()
{
    QTest::addColumn<float>("radiusA");
    QTest::addColumn<Vector>("velocityA");
    QTest::addColumn<float>("radiusB");
    QTest::addColumn<Vector>("velocityB");
    QTest::addColumn<Vector>("expectedA");
    QTest::addColumn<Vector>("expectedB");

    // A (weight 2) strikes B (weight 0.5) at rest along x; they touch
    // along a line of centres that leans by the difference of their radii.
    // Along the axis in the table plane A keeps 1.5/2.5 and B gets 4/2.5
    // of A's 2, both times 0.9.
    QTest::newRow("radius 6 strikes radius 1") << 6.0f << Vector(2, 0, 0) << 1.0f << Vector()
                                               << Vector(1.08f, 0, 0) << Vector(2.88f, 0, 0);
    QTest::newRow("radius 1 strikes radius 6") << 1.0f << Vector(2, 0, 0) << 6.0f << Vector()
                                               << Vector(1.08f, 0, 0) << Vector(2.88f, 0, 0);
    // A velocity with a height part: only its part in the plane counts.
    QTest::newRow("radius 6 strikes radius 1, rising")
        << 6.0f << Vector(2, 0, 0.5f) << 1.0f << Vector() << Vector(1.08f, 0, 0)
        << Vector(2.88f, 0, 0);
}

// Balls of different radii meet along a leaning line of centres; the
// response pushes them along its part in the table plane only, so that the
// small ball rolls away along the table instead of into the bed, and
// neither velocity has a height part other than +0.
void CollisionTest::ballResponseStaysInTheTablePlane()
{
    QFETCH(float, radiusA);
    QFETCH(Vector, velocityA);
    QFETCH(float, radiusB);
    QFETCH(Vector, velocityB);
    QFETCH(Vector, expectedA);
    QFETCH(Vector, expectedB);

    // Touching: the centres lie radiusA + radiusB apart, 5 cm across.
    const float across = std::sqrt((radiusA + radiusB) * (radiusA + radiusB) -
                                   (radiusA - radiusB) * (radiusA - radiusB));
    Ball a = sizedBallAt(Point(0, 0, radiusA), radiusA, velocityA, 2.0f, 0);
    Ball b = sizedBallAt(Point(across, 0, radiusB), radiusB, velocityB, 0.5f, 3);
    Collision contact(&a, &b, 0.0f);
    contact.respond();
    VERIFY_WITHIN(a.getVelocity(), expectedA, 2e-6f);
    VERIFY_WITHIN(b.getVelocity(), expectedB, 2e-6f);
    QVERIFY(sameBits(Vector(0, 0, a.getVelocity().z), Vector()));
    QVERIFY(sameBits(Vector(0, 0, b.getVelocity().z), Vector()));
    // Each velocity is set once: the previous ones are those before.
    QVERIFY(sameBits(a.getPreviousVelocity(), velocityA));
    QVERIFY(sameBits(b.getPreviousVelocity(), velocityB));
}

void CollisionTest::sameCentreAndVelocityKeepsBoth_data()
{
    QTest::addColumn<Point>("centreA");
    QTest::addColumn<Vector>("velocityB");

    const Vector moving(0.5f, -0.25f, 0);
    QTest::newRow("one point") << Point(0, 2, radius) << moving;
    QTest::newRow("1.3367e-23 apart") << Point(1.3367e-23f, 2, radius) << moving;
    // One centre straight above the other, the velocities apart only in
    // height: neither the line of centres nor the relative motion has a
    // part in the table plane.
    QTest::newRow("one above the other, apart in height only")
        << Point(0, 2, radius + 3) << Vector(0.5f, -0.25f, 1);
}

void CollisionTest::sameCentreAndVelocityKeepsBoth()
{
    QFETCH(Point, centreA);
    QFETCH(Vector, velocityB);

    // No line of centres and no relative motion: nothing to respond to, and
    // neither ball's velocity is set.
    const Vector velocityA(0.5f, -0.25f, 0);
    Ball a = ballAt(centreA, velocityA, 1.09f, 0);
    Ball b = ballAt(Point(0, 2, radius), velocityB, 1.0f, 3);
    Collision contact(&a, &b, 0.0f);
    contact.respond();
    VERIFY_EXACT(a.getVelocity(), velocityA);
    VERIFY_EXACT(b.getVelocity(), velocityB);
    VERIFY_EXACT(a.getPreviousVelocity(), Vector());
    VERIFY_EXACT(b.getPreviousVelocity(), Vector());
}

void CollisionTest::raisedFactor_data()
{
    QTest::addColumn<Vector>("velocityA");
    QTest::addColumn<bool>("aMovedBefore");
    QTest::addColumn<Vector>("velocityB");
    QTest::addColumn<bool>("bMovedBefore");
    QTest::addColumn<float>("startDistanceRatio");
    QTest::addColumn<float>("factor");

    const Vector shot(2, 0, 0);
    const Vector none;
    QTest::newRow("shot white on resting ball, same distance")
        << shot << false << none << false << 1.0f << 1.1f;
    QTest::newRow("resting ball hit by a shot ball")
        << none << false << Vector(-2, 0, 0) << false << 1.0f << 1.1f;
    QTest::newRow("distance 1.5 % more") << shot << false << none << false << 1.015f << 1.1f;
    QTest::newRow("distance 1.5 % less") << shot << false << none << false << 0.985f << 1.1f;
    QTest::newRow("distance 3 % more") << shot << false << none << false << 1.03f << 0.9f;
    QTest::newRow("distance 3 % less") << shot << false << none << false << 0.97f << 0.9f;
    QTest::newRow("striker moved before") << shot << true << none << false << 1.0f << 0.9f;
    QTest::newRow("both moving") << shot << false << Vector(-1, 0, 0) << false << 1.0f << 0.9f;
}

// A ball at rest struck by a ball that was itself at rest before its latest
// change of velocity, the two as far apart at the start of the sub-step as
// now, gets 1.1 of the elastic result instead of 0.9.
void CollisionTest::raisedFactor()
{
    QFETCH(Vector, velocityA);
    QFETCH(bool, aMovedBefore);
    QFETCH(Vector, velocityB);
    QFETCH(bool, bMovedBefore);
    QFETCH(float, startDistanceRatio);
    QFETCH(float, factor);

    const Point centreA(0, 0, radius);
    const Point centreB(5.0f, 0, radius);
    const Point startB(5.0f * startDistanceRatio, 0, radius);
    Ball a = restedThenHit(centreA, centreA, velocityA, 1.0f);
    Ball b = restedThenHit(startB, centreB, velocityB, 1.0f);
    if (aMovedBefore) {
        a.setVelocity(Vector(0, 1, 0));
        a.setVelocity(velocityA);
    }
    if (bMovedBefore) {
        b.setVelocity(Vector(0, 1, 0));
        b.setVelocity(velocityB);
    }
    Collision contact(&a, &b, 0.0f);
    contact.respond();
    // Equal weights along x: the two exchange their velocities.
    VERIFY_WITHIN(a.getVelocity(), velocityB * factor, 1e-6f);
    VERIFY_WITHIN(b.getVelocity(), velocityA * factor, 1e-6f);
}

QTEST_APPLESS_MAIN(CollisionTest)
#include "collisiontest.moc"
