// Balls: construction, kinds, motion, friction, the overlap and contact
// time of two balls, the playing area and the stepped-back copy.

#include "objects/ball.h"
#include "objects/cue.h"
#include "tests/support/comparisons.h"
#include "tests/support/failedchecks.h"

#include <QtTest>

#include <cmath>

namespace {

// A ball is put in a known state and the tests follow how moves, setters and friction change its
// position, velocity, their previous values and the moving flag. These depend on the order of
// calls: a setter records the old value, only a move with a velocity starts the ball, and only
// friction stops it. The pair tests ask both balls, since the answer must not depend on which is
// asked. Limits are tried on the exact float and on its neighbour. Tests that expect an internal
// check to fail catch it with FailedChecks.
constexpr float standardRadius = Ball::standardRadius;

// The velocity goes in through the setter, so the ball has a previous velocity of zero and does
// not count as moving until move() is called.
Ball ballAt(const Point& centre, const Vector& velocity = Vector(), int id = 1)
{
    Ball ball(centre, standardRadius, 1.0f, QColor(200, 0, 0), id);
    ball.setVelocity(velocity);
    return ball;
}

} // namespace

class BallTest : public QObject {
    Q_OBJECT

private slots:
    void construction();
    void kinds_data();
    void kinds();
    void equality_data();
    void equality();
    void setters();
    void moveRecordsPositions();
    void moveWithoutVelocity();
    void damp_data();
    void damp();
    void dampLeavesPreviousVelocity();
    void nearness_data();
    void nearness();
    void timeOfImpact_data();
    void timeOfImpact();
    void timeOfImpactOfBallsThatNeverMeet();
    void offTable_data();
    void offTable();
    void steppedBack();
    void nothingCanBePicked();
};

void BallTest::construction()
{
    const QColor color(12, 34, 56);
    const Ball ball(Point(1, 2, 2.86f), 2.86f, 1.09f, color, 0);
    VERIFY_EXACT(ball.getPosition(), Point(1, 2, 2.86f));
    QVERIFY(ball.getRadius() == 2.86f);
    QVERIFY(ball.getWeight() == 1.09f);
    QCOMPARE(ball.getColor(), color);
    QCOMPARE(ball.getId(), 0);
    // The recorded positions start at the origin and not at the ball's own position; they mean
    // something only once the ball has been moved or placed.
    VERIFY_EXACT(ball.getPreviousPosition(), Point());
    VERIFY_EXACT(ball.getStepStartPosition(), Point());
    VERIFY_EXACT(ball.getVelocity(), Vector());
    VERIFY_EXACT(ball.getPreviousVelocity(), Vector());
    QVERIFY(ball.isPreviousVelocityNull());
    QVERIFY(!ball.isMoving());

    const Ball copy(ball);
    QVERIFY(copy == ball);
    // Equality ignores colour and weight, so the copy's are checked separately.
    QCOMPARE(copy.getColor(), color);
    QVERIFY(copy.getWeight() == 1.09f);
}

void BallTest::kinds_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("white");
    QTest::addColumn<bool>("solid");
    QTest::addColumn<bool>("black");
    QTest::addColumn<bool>("stripe");

    // The rows take both ends of each range and the numbers just outside: 0 is white, 1 to 7
    // solid, 8 black, 9 to 15 striped. -1 and 16 are of no kind, so a ball may answer false to all
    // four questions.
    QTest::newRow("-1") << -1 << false << false << false << false;
    QTest::newRow("0 white") << 0 << true << false << false << false;
    QTest::newRow("1 solid") << 1 << false << true << false << false;
    QTest::newRow("7 solid") << 7 << false << true << false << false;
    QTest::newRow("8 black") << 8 << false << false << true << false;
    QTest::newRow("9 stripe") << 9 << false << false << false << true;
    QTest::newRow("15 stripe") << 15 << false << false << false << true;
    QTest::newRow("16") << 16 << false << false << false << false;
}

void BallTest::kinds()
{
    QFETCH(int, id);
    QFETCH(bool, white);
    QFETCH(bool, solid);
    QFETCH(bool, black);
    QFETCH(bool, stripe);

    const Ball ball = ballAt(Point(), Vector(), id);
    QCOMPARE(ball.isWhite(), white);
    QCOMPARE(ball.isSolid(), solid);
    QCOMPARE(ball.isBlack(), black);
    QCOMPARE(ball.isStripe(), stripe);
}

void BallTest::equality_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<Point>("position");
    QTest::addColumn<Vector>("velocity");
    QTest::addColumn<bool>("equal");

    QTest::newRow("same") << 3 << Point(1, 2, 2.86f) << Vector(1, 0, 0) << true;
    QTest::newRow("other number") << 4 << Point(1, 2, 2.86f) << Vector(1, 0, 0) << false;
    // 2.0000002f is the next float above 2, so even the last bit of a coordinate makes two balls
    // unequal.
    QTest::newRow("other position") << 3 << Point(1, 2.0000002f, 2.86f) << Vector(1, 0, 0) << false;
    QTest::newRow("other velocity") << 3 << Point(1, 2, 2.86f) << Vector(1, 0, 1e-30f) << false;
}

void BallTest::equality()
{
    QFETCH(int, id);
    QFETCH(Point, position);
    QFETCH(Vector, velocity);
    QFETCH(bool, equal);

    const Ball reference = ballAt(Point(1, 2, 2.86f), Vector(1, 0, 0), 3);
    // Colour, radius and weight take no part.
    Ball candidate(position, 1.0f, 5.0f, QColor(0, 0, 255), id);
    candidate.setVelocity(velocity);
    QCOMPARE(candidate == reference, equal);
    QCOMPARE(reference == candidate, equal);
}

void BallTest::setters()
{
    Ball ball = ballAt(Point(1, 1, 2.86f));
    ball.setPosition(Point(5, 6, 2.86f));
    VERIFY_EXACT(ball.getPosition(), Point(5, 6, 2.86f));
    VERIFY_EXACT(ball.getPreviousPosition(), Point(1, 1, 2.86f));

    ball.setVelocity(Vector(1, 0, 0));
    // The second call is needed to see the recording: the first one stored the initial zero
    // velocity as the previous one, this one stores (1,0,0).
    ball.setVelocity(Vector(0, 2, 0));
    VERIFY_EXACT(ball.getVelocity(), Vector(0, 2, 0));
    VERIFY_EXACT(ball.getPreviousVelocity(), Vector(1, 0, 0));
    QVERIFY(!ball.isPreviousVelocityNull());
    // Neither setter starts the ball: only a move does.
    QVERIFY(!ball.isMoving());
}

void BallTest::moveRecordsPositions()
{
    Ball ball = ballAt(Point(0, 0, 2.86f), Vector(1, 2, 0));
    // The argument is a fraction of a step: the position changes by velocity times that number,
    // here (1,2,0) * 1.
    ball.move(1.0f);
    VERIFY_EXACT(ball.getPosition(), Point(1, 2, 2.86f));
    VERIFY_EXACT(ball.getPreviousPosition(), Point(0, 0, 2.86f));
    VERIFY_EXACT(ball.getStepStartPosition(), Point(0, 0, 2.86f));
    QVERIFY(ball.isMoving());

    // A negative time moves the ball back along its velocity, from (1,2) to (0.5,1). The previous
    // position follows each move, while the start of the step stays at (0,0).
    ball.move(-0.5f);
    VERIFY_EXACT(ball.getPosition(), Point(0.5f, 1, 2.86f));
    VERIFY_EXACT(ball.getPreviousPosition(), Point(1, 2, 2.86f));
    VERIFY_EXACT(ball.getStepStartPosition(), Point(0, 0, 2.86f));

    // Only a whole step, exactly 1, records where the step started.
    ball.move(std::nextafter(1.0f, 0.0f));
    VERIFY_EXACT(ball.getStepStartPosition(), Point(0, 0, 2.86f));
    ball.move(1.0f);
    // The previous position is the one held just before the last move, so for a whole step it is
    // also the start of that step.
    VERIFY_EXACT(ball.getStepStartPosition(), ball.getPreviousPosition());
}

void BallTest::moveWithoutVelocity()
{
    Ball ball = ballAt(Point(3, 4, 2.86f));
    ball.move(1.0f);
    VERIFY_EXACT(ball.getPosition(), Point(3, 4, 2.86f));
    // A whole step records its start even if the ball does not leave its place; without a
    // velocity, though, it does not start moving.
    VERIFY_EXACT(ball.getStepStartPosition(), Point(3, 4, 2.86f));
    QVERIFY(!ball.isMoving());

    // A move never stops a ball: that is friction's part.
    ball.setVelocity(Vector(1, 0, 0));
    ball.move(1.0f);
    // The ball is already moving when its velocity is set to zero, and it still counts as moving
    // after the next step. Code that waits for balls to come to rest thus relies on damp() being
    // called.
    ball.setVelocity(Vector());
    ball.move(1.0f);
    QVERIFY(ball.isMoving());
}

void BallTest::damp_data()
{
    QTest::addColumn<float>("speed");
    QTest::addColumn<float>("expected");
    QTest::addColumn<bool>("moving");

    const float factor = 0.998f;
    // The square is formed first and then applied to the speed. Multiplying twice by the factor
    // could round differently and miss the exact comparison.
    const float squared = factor * factor;
    QTest::newRow("1: single factor") << 1.0f << 1.0f * factor << true;
    QTest::newRow("0.5: single factor") << 0.5f << 0.5f * factor << true;
    // Below 0.5 the factor counts twice, so slow balls lose speed faster: 0.4 * 0.996004 is about
    // 0.3984 instead of 0.3992.
    QTest::newRow("0.4: squared factor") << 0.4f << 0.4f * squared << true;
    QTest::newRow("0.051 stays") << 0.051f << 0.051f * squared << true;
    // 0.0502006 * 0.996004 rounds to 0.05 exactly: the ball keeps going.
    QTest::newRow("exactly 0.05 after friction stays")
        << 0.0502006002f << 0.0502006002f * squared << true;
    // 0.05 * 0.996004 is about 0.0498. The bound is compared with the speed after friction, and a
    // speed below 0.05 becomes exactly zero.
    QTest::newRow("0.05 stops") << 0.05f << 0.0f << false;
    QTest::newRow("at rest") << 0.0f << 0.0f << false;
}

void BallTest::damp()
{
    QFETCH(float, speed);
    QFETCH(float, expected);
    QFETCH(bool, moving);

    Ball ball = ballAt(Point(), Vector(speed, 0, 0));
    // The ball has to be moving first, or the last column would be false for each row and could
    // not show that friction stops it.
    ball.move(1.0f);
    ball.damp(0.998f);
    VERIFY_EXACT(ball.getVelocity(), Vector(expected, 0, 0));
    QCOMPARE(ball.isMoving(), moving);
}

void BallTest::dampLeavesPreviousVelocity()
{
    Ball ball = ballAt(Point(), Vector(0, 3, 0));
    // Friction changes the velocity without recording the old one: the setter would have left
    // (0,3,0) as the previous velocity. The ball has not been moved here, so damping does not
    // depend on the moving flag.
    ball.damp(0.998f);
    VERIFY_EXACT(ball.getPreviousVelocity(), Vector());
    VERIFY_EXACT(ball.getVelocity(), Vector(0, 3.0f * 0.998f, 0));
}

void BallTest::nearness_data()
{
    QTest::addColumn<Point>("other");
    QTest::addColumn<bool>("near");

    // Two radii of 2.86 add up to 5.72. The comparison is strict, so balls that just touch are not
    // near, and a pair placed exactly in contact is not taken for an overlap.
    QTest::newRow("5.72 apart: touching, not near") << Point(5.72f, 0, 2.86f) << false;
    QTest::newRow("5.7 apart") << Point(5.7f, 0, 2.86f) << true;
    QTest::newRow("same centre") << Point(0, 0, 2.86f) << true;
    QTest::newRow("far") << Point(0, 40, 2.86f) << false;
}

void BallTest::nearness()
{
    QFETCH(Point, other);
    QFETCH(bool, near);

    const Ball a = ballAt(Point(0, 0, 2.86f));
    const Ball b = ballAt(other);
    QCOMPARE(a.isNear(b), near);
    QCOMPARE(b.isNear(a), near);
    // The distance is compared exactly, so it must be computed as the length of the difference of
    // the centres.
    QVERIFY(a.distanceTo(b) == (other - a.getPosition()).length());
}

void BallTest::timeOfImpact_data()
{
    QTest::addColumn<Point>("positionA");
    QTest::addColumn<Vector>("velocityA");
    QTest::addColumn<Point>("positionB");
    QTest::addColumn<Vector>("velocityB");
    QTest::addColumn<float>("expected");
    QTest::addColumn<float>("tolerance");

    // With equal velocities the gap never changes and the quadratic has no square term to divide
    // by. The answer is 0, although the centres are only 3 apart and the balls overlap.
    QTest::newRow("equal velocities")
        << Point(0, 0, 0) << Vector(1, 1, 0) << Point(3, 0, 0) << Vector(1, 1, 0) << 0.0f << 0.0f;
    // p = 1, q = -11.2, r = 31.36 - 32.7184: roots -0.12 and 11.32.
    QTest::newRow("approach along x")
        << Point(0, 0, 0) << Vector() << Point(5.6f, 0, 0) << Vector(-1, 0, 0) << -0.12f << 2e-5f;
    // Only the relative velocity counts: -0.5 - 0.5 = -1, which gives the same quadratic as the
    // row before.
    QTest::newRow("both moving") << Point(0, 0, 0) << Vector(0.5f, 0, 0) << Point(5.6f, 0, 0)
                                 << Vector(-0.5f, 0, 0) << -0.12f << 2e-5f;
    // The centres are 2 apart and closing by 1 per sub-step, so contact at 5.72 was 3.72 sub-steps
    // ago. That is beyond the sub-step, and the time is limited to -0.97.
    QTest::newRow("more than a sub-step back")
        << Point(0, 0, 0) << Vector() << Point(2.0f, 0, 0) << Vector(-1, 0, 0) << -0.97f << 0.0f;
    // Overlapping for the whole sub-step, so moved back to -0.97: counted
    // only while the squared distance of the centres falls there, that is
    // q + 2 p (-0.97) < 0. Separating (q = 4, p = 1): not counted.
    QTest::newRow("more than a sub-step back, separating")
        << Point(0, 0, 0) << Vector() << Point(2.0f, 0, 0) << Vector(1, 0, 0) << 0.0f << 0.0f;
    // Separating now (q = 1) but, 0.97 back, B was on A's other side and
    // closing in (1 - 1.94 < 0).
    QTest::newRow("separating now, approaching 0.97 back")
        << Point(0, 0, 0) << Vector() << Point(0.5f, 0, 0) << Vector(1, 0, 0) << -0.97f << 0.0f;
    // q = 2 * 0.97f exactly: the distance stands still 0.97 back.
    QTest::newRow("neither approaching nor separating 0.97 back")
        << Point(0, 0, 0) << Vector() << Point(0.97f, 0, 0) << Vector(1, 0, 0) << 0.0f << 0.0f;
}

void BallTest::timeOfImpact()
{
    QFETCH(Point, positionA);
    QFETCH(Vector, velocityA);
    QFETCH(Point, positionB);
    QFETCH(Vector, velocityB);
    QFETCH(float, expected);
    QFETCH(float, tolerance);

    const Ball a = ballAt(positionA, velocityA);
    const Ball b = ballAt(positionB, velocityB);
    // In this mode a failed check inside timeOfImpact throws and ends the test, so each row also
    // shows that the function's own conditions hold.
    const FailedChecks checks(FailedChecks::stop);
    const float t = a.timeOfImpact(b);
    // Nine significant digits are enough to identify a float, so a failure message shows the exact
    // value.
    QVERIFY2(within(t, expected, tolerance), QByteArray::number(t, 'g', 9).constData());
    // The time counts back from the current positions: 0 is now and -1 the start of the sub-step.
    QVERIFY(t >= -1.0f && t <= 0.0f);
    // Swapping the balls negates both the difference of positions and that of velocities. Their
    // products are unchanged, and so are the quadratic and its roots.
    QVERIFY(within(b.timeOfImpact(a), expected, tolerance));
}

void BallTest::timeOfImpactOfBallsThatNeverMeet()
{
    // Apart and passing each other: the quadratic has no real root. The
    // search only asks about overlapping pairs, so this breaks a check.
    const Ball a = ballAt(Point(0, 0, 0));
    // The centres are 10 apart, at right angles to the motion: p = 1, q = 0 and r = 100 - 32.7184
    // = 67.2816, so q*q - 4*p*r is about -269.
    const Ball b = ballAt(Point(0, 10, 0), Vector(1, 0, 0));
    {
        const FailedChecks checks(FailedChecks::stop);
        // The exception leaves the function at the first broken condition, so only one text is
        // recorded; the range of t is never looked at.
        QVERIFY_THROWS_EXCEPTION(CheckStopped, (void)a.timeOfImpact(b));
        QCOMPARE(checks.texts(), std::vector<std::string>{"q*q - 4*p*r >= 0"});
    }
    {
        // Going on, the root is not a number and breaks the range check too.
        const FailedChecks checks(FailedChecks::goOn);
        QVERIFY(std::isnan(a.timeOfImpact(b)));
        // The texts are listed in the order in which the checks fail. A NaN makes each comparison
        // false, hence the second failure.
        const std::vector<std::string> both{"q*q - 4*p*r >= 0", "t>=-1 && t<=0"};
        QCOMPARE(checks.texts(), both);
    }
}

void BallTest::offTable_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<bool>("off");

    QTest::newRow("centre") << 0.0f << 0.0f << false;
    // The line itself still belongs to the table: a centre at exactly 116.84 in x or 58.42 in y is
    // not off.
    QTest::newRow("x on the line") << 116.84f << 0.0f << false;
    // nextafter moves one float outwards, towards its second argument, so this is the smallest
    // value that must count as off.
    QTest::newRow("x just beyond") << std::nextafter(116.84f, 200.0f) << 0.0f << true;
    QTest::newRow("-x on the line") << -116.84f << 10.0f << false;
    QTest::newRow("-x just beyond") << std::nextafter(-116.84f, -200.0f) << 10.0f << true;
    QTest::newRow("-y on the line") << 0.0f << -58.42f << false;
    QTest::newRow("-y just below") << 0.0f << std::nextafter(-58.42f, -100.0f) << true;
    QTest::newRow("y just beyond") << 50.0f << std::nextafter(58.42f, 100.0f) << true;
    QTest::newRow("corner on both lines") << 116.84f << 58.42f << false;
}

void BallTest::offTable()
{
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(bool, off);

    QCOMPARE(ballAt(Point(x, y, 2.86f)).isOffTable(), off);
    // Height plays no part.
    QCOMPARE(ballAt(Point(x, y, -500.0f)).isOffTable(), off);
}

void BallTest::steppedBack()
{
    Ball ball = ballAt(Point(10, 0, 2.86f), Vector(2, 0, 0), 5);
    // The two moves go from 10 to 12 and back to 10. They leave 12 as the previous position and 10
    // as the start of the step, so the checks below can tell a recorded value from a copied one.
    ball.move(1.0f);
    ball.move(-1.0f);
    const Ball back = ball.steppedBack();
    VERIFY_EXACT(back.getPosition(), Point(8, 0, 2.86f));
    // Stepping back is a move of its own on the copy, by -1 times the velocity: it records 10,
    // where the original still holds 12.
    VERIFY_EXACT(back.getPreviousPosition(), Point(10, 0, 2.86f));
    VERIFY_EXACT(back.getVelocity(), ball.getVelocity());
    VERIFY_EXACT(back.getPreviousVelocity(), ball.getPreviousVelocity());
    // Going back is not a whole forward step, so the start of the step is carried over unchanged.
    VERIFY_EXACT(back.getStepStartPosition(), ball.getStepStartPosition());
    QCOMPARE(back.getId(), 5);
    QCOMPARE(back.isMoving(), ball.isMoving());
    // The ball itself stays where it is.
    VERIFY_EXACT(ball.getPosition(), Point(10, 0, 2.86f));
}

void BallTest::nothingCanBePicked()
{
    const Ball ball = ballAt(Point(1, 1, 2.86f));
    const GameObject& object = ball;
    // The point is the ball's own centre, so the refusal cannot be put down to a miss.
    QVERIFY(!object.isPickedAt(Point(1, 1, 2.86f)));
    const Cue cue;
    QVERIFY(!static_cast<const GameObject&>(cue).isPickedAt(Point()));
}

QTEST_APPLESS_MAIN(BallTest)
#include "balltest.moc"
