// The balls a sub-step can change: a settled ball keeps every bit through
// any move and damping; a ball with a -0 or NaN centre, a velocity or
// moving flag left, or a centre that moved during the sub-step is not
// settled; the list follows contacts, settling and balls leaving the table.

#include "physics/changingballs.h"

#include "objects/ball.h"
#include "tests/support/testtable.h"

#include <QColor>
#include <QtTest>

#include <cstring>
#include <limits>
#include <vector>

namespace {

Ball ballAt(const Point& centre, const Vector& velocity)
{
    Ball ball(centre, 2.86f, 1.0f, QColor(50, 0, 0), 1);
    ball.setVelocity(velocity);
    return ball;
}

// A ball as a sub-step leaves it once it has stopped and had one more
// sub-step at rest. Its last velocity, -0, keeps even a -0 centre.
Ball settledAt(const Point& centre)
{
    Ball ball = ballAt(centre, Vector(-0.0f, -0.0f, -0.0f));
    ball.move(1.0f);
    ball.damp(0.998f);
    return ball;
}

bool sameBits(const Ball& a, const Ball& b)
{
    const auto bitsEqual = [](const auto& x, const auto& y) {
        return std::memcmp(&x, &y, sizeof x) == 0;
    };
    return bitsEqual(a.getPosition(), b.getPosition()) &&
           bitsEqual(a.getPreviousPosition(), b.getPreviousPosition()) &&
           bitsEqual(a.getStepStartPosition(), b.getStepStartPosition()) &&
           bitsEqual(a.getVelocity(), b.getVelocity()) && a.isMoving() == b.isMoving();
}

} // namespace

class ChangingBallsTest : public QObject {
    Q_OBJECT

private slots:
    void settledKeepsItsBits_data();
    void settledKeepsItsBits();
    void notSettled_data();
    void notSettled();
    void listFollowsTheShot();
    void restingCentresAsEveryBallMoved_data();
    void restingCentresAsEveryBallMoved();
};

void ChangingBallsTest::settledKeepsItsBits_data()
{
    QTest::addColumn<Point>("centre");
    QTest::newRow("on the cloth") << Point(12.5f, -30.25f, 2.86f);
    QTest::newRow("on the table's axes (+0)") << Point(0.0f, 0.0f, 2.86f);
    QTest::newRow("a tiny centre") << Point(1e-30f, -1e-38f, 2.86f);
    QTest::newRow("the table's edge") << Point(Ball::halfLength, -Ball::halfWidth, 0.0f);
}

void ChangingBallsTest::settledKeepsItsBits()
{
    QFETCH(Point, centre);
    Ball ball = settledAt(centre);
    QVERIFY(ChangingBalls::isSettled(ball));
    const Ball before = ball;
    for (const float fraction : {1.0f, -0.37f, 0.37f, -0.97f, 1.0f}) {
        ball.move(fraction);
        QVERIFY(sameBits(ball, before));
    }
    ball.damp(0.998f);
    QVERIFY(sameBits(ball, before));
}

void ChangingBallsTest::notSettled_data()
{
    QTest::addColumn<Ball>("ball");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Ball stopped = ballAt(Point(10.0f, 10.0f, 2.86f), Vector(0.04f, 0.0f, 0.0f));
    stopped.move(1.0f);
    stopped.damp(0.998f);
    Ball negativeZeroVelocity = settledAt(Point(10.0f, 10.0f, 2.86f));
    negativeZeroVelocity.setVelocity(Vector(-0.0f, 0.0f, 0.0f));
    Ball flagged = settledAt(Point(10.0f, 10.0f, 2.86f));
    flagged.setVelocity(Vector(1.0f, 0.0f, 0.0f));
    flagged.move(0.5f);
    flagged.setVelocity(Vector());

    QTest::newRow("rolling") << ballAt(Point(10.0f, 10.0f, 2.86f), Vector(1.0f, 0.0f, 0.0f));
    QTest::newRow("stopped in this sub-step") << stopped;
    QTest::newRow("a velocity of -0") << negativeZeroVelocity;
    QTest::newRow("the moving flag left") << flagged;
    QTest::newRow("a -0 centre") << settledAt(Point(-0.0f, 5.0f, 2.86f));
    QTest::newRow("a NaN centre") << settledAt(Point(nan, 5.0f, 2.86f));
    QTest::newRow("off the table") << settledAt(Point(Ball::halfLength + 1.0f, 0.0f, 2.86f));
}

void ChangingBallsTest::notSettled()
{
    QFETCH(Ball, ball);
    QVERIFY(!ChangingBalls::isSettled(ball));
}

void ChangingBallsTest::listFollowsTheShot()
{
    std::vector<Ball> balls;
    for (int b = 0; b < 6; ++b) {
        balls.push_back(settledAt(Point(-50.0f + 10.0f * static_cast<float>(b), 0.0f, 2.86f)));
    }
    balls[1].setVelocity(Vector(1.0f, 0.0f, 0.0f));
    // Slow enough to stop in its first sub-step.
    balls[4].setVelocity(Vector(0.0f, 0.04f, 0.0f));
    ChangingBalls changing;
    QVERIFY(!changing.isKnownFor(balls));
    changing.survey(balls);
    QVERIFY(changing.isKnownFor(balls));
    QCOMPARE(changing.list(), (std::vector<int>{1, 4}));

    const auto subStep = [&] {
        for (const int b : changing.list()) {
            balls[static_cast<std::size_t>(b)].move(1.0f);
            balls[static_cast<std::size_t>(b)].damp(0.998f);
        }
        changing.dropSettled(balls);
    };
    // Ball 4 stops, but it moved in this sub-step: it gets one more.
    subStep();
    QVERIFY(balls[4].getVelocity().isNull());
    QCOMPARE(changing.list(), (std::vector<int>{1, 4}));
    subStep();
    QCOMPARE(changing.list(), std::vector<int>{1});

    // A contact sets ball 2 moving; adding a listed ball changes nothing.
    changing.add(2);
    changing.add(1);
    balls[2].setVelocity(Vector(0.5f, 0.0f, 0.0f));
    QCOMPARE(changing.list(), (std::vector<int>{1, 2}));
    subStep();
    QCOMPARE(changing.list(), (std::vector<int>{1, 2}));

    // Ball 1 drops into a pocket: the later positions move down.
    balls.erase(balls.begin() + 1);
    changing.ballErased(balls, 1);
    QCOMPARE(changing.list(), std::vector<int>{1});
    QVERIFY(changing.isKnownFor(balls));
    changing.forget();
    QVERIFY(!changing.isKnownFor(balls));
}

void ChangingBallsTest::restingCentresAsEveryBallMoved_data()
{
    QTest::addColumn<Point>("centre");
    QTest::addColumn<Point>("afterSubStep");
    // Moving every ball by its zero velocity turns a -0 into +0 and keeps
    // every other centre.
    QTest::newRow("-0 along x") << Point(-0.0f, 30.0f, 2.86f) << Point(0.0f, 30.0f, 2.86f);
    QTest::newRow("-0 along y") << Point(40.0f, -0.0f, 2.86f) << Point(40.0f, 0.0f, 2.86f);
    QTest::newRow("an ordinary centre") << Point(40.0f, 30.0f, 2.86f) << Point(40.0f, 30.0f, 2.86f);
}

void ChangingBallsTest::restingCentresAsEveryBallMoved()
{
    QFETCH(Point, centre);
    QFETCH(Point, afterSubStep);
    TestTable table(
        {testsupport::movingBall(-80.0f, -30.0f, 0, Vector(1.0f, 0.0f, 0.0f)), settledAt(centre)});
    Game& game = table.game;
    game.ballsMoving = true;
    for (int s = 0; s < 3; ++s) {
        game.subStep();
        const Point now = game.balls[1].getPosition();
        QVERIFY(std::memcmp(&now, &afterSubStep, sizeof now) == 0);
    }
}

QTEST_GUILESS_MAIN(ChangingBallsTest)
#include "changingballstest.moc"
