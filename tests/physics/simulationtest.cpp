// The simulation step: sub-steps, friction, the collision search and the
// end of a shot.

#include "game/game.h"
#include "game/gameobserver.h"
#include "game/gamesetup.h"
#include "game/whitespot.h"
#include "objects/cuboid.h"
#include "tests/support/comparisons.h"
#include "tests/support/testsupport.h"
#include "tests/support/testtable.h"

#include <QtTest>

#include <cmath>

using testsupport::ball;
using testsupport::movingBall;

namespace {

// What the simulation reported, in order.
class RecordingObserver : public GameObserver {
public:
    struct Contact {
        bool ballPair;
        int i;
        int other;
        float time;
    };

    void subStepDone() override { ++subSteps; }
    void ballPocketed(const Ball& ball) override { pocketed.push_back(ball.getId()); }
    void ballRemovedInside(const Ball& ball) override { removedInside.push_back(ball.getId()); }
    void contactResolved(bool ballPair, int i, int other, float time) override
    {
        contacts.push_back({ballPair, i, other, time});
    }
    void passesExhausted() override { ++exhausted; }

    int subSteps = 0;
    std::vector<int> pocketed;
    std::vector<int> removedInside;
    std::vector<Contact> contacts;
    int exhausted = 0;
};

// A test table whose simulation reports to a recording observer, with a
// shot running; either on the default table or on the given cuboids.
struct Table : TestTable {
    explicit Table(std::vector<Ball> laid) : TestTable(std::move(laid))
    {
        game.observers.add(observer);
        game.ballsMoving = true;
    }
    Table(std::vector<Ball> laid, std::vector<Cuboid> boxes) : Table(std::move(laid))
    {
        game.cuboids = std::move(boxes);
    }

    RecordingObserver observer;
};

Ball ballOfRadius(float x, float radius, int id, const Vector& velocity)
{
    Ball b(Point(x, 0.0f, 0.0f), radius, 1.0f, QColor(50, 0, 0, 255), id);
    b.setVelocity(velocity);
    return b;
}

// A box 32 cm each way whose +x face lies in the plane x = 0. Powers of two
// keep its planes exact, so contact times come out exact.
Cuboid boxLeftOfOrigin()
{
    return Cuboid(Point(-32.0f, -16.0f, -16.0f), Vector(32.0f, 0.0f, 0.0f),
                  Vector(0.0f, 32.0f, 0.0f), Vector(0.0f, 0.0f, 32.0f), QColor(9, 9, 9, 255));
}

float speedOf(const Ball& b)
{
    return b.getVelocity().length();
}

} // namespace

class SimulationTest : public QObject {
    Q_OBJECT

private slots:
    void loneBallSpeed_data();
    void loneBallSpeed();
    void whiteBallRollsOffAndComesBack();
    void whiteComesBackOnAFreePoint_data();
    void whiteComesBackOnAFreePoint();
    void whiteKeepsItsSpotWhenNothingIsFree();
    void followingBallStillCounted();
    void earliestContactFirst_data();
    void earliestContactFirst();
    void restingTouchingBallsNeverResolved_data();
    void restingTouchingBallsNeverResolved();
    void separatingOverlapLeavesPassesToOthers();
    void ballInsideCuboidRemoved_data();
    void ballInsideCuboidRemoved();
    void removalKeepsRecordedContact();
    void removalDropsContactOfRemovedBall();
    void passesExhausted();
    void threeSubStepsPerTick();
    void tickEndsWithShot();
    void tickWithoutShot();
    void gameOverKeepsShotRunning_data();
    void gameOverKeepsShotRunning();
    void noBallLostAtACushionEnd_data();
    void noBallLostAtACushionEnd();
};

void SimulationTest::loneBallSpeed_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<Vector>("velocity");
    QTest::addColumn<bool>("rollsOff");

    // Speed 1 keeps its pace (x 0.998 a sub-step) all the way out through
    // the middle pocket; 0.6 slows down to the x 0.996004 regime and stops.
    QTest::newRow("speed 1 into the middle pocket")
        << 0.0f << -40.0f << Vector(0.0f, 1.0f, 0.0f) << true;
    QTest::newRow("speed 0.6 to rest") << -100.0f << 0.0f << Vector(0.6f, 0.0f, 0.0f) << false;
    QTest::newRow("speed 0.5 exactly") << 60.0f << 10.0f << Vector(-0.5f, 0.0f, 0.0f) << false;
}

void SimulationTest::loneBallSpeed()
{
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(Vector, velocity);
    QFETCH(bool, rollsOff);

    Table table({movingBall(x, y, 0, velocity)});
    Game& game = table.game;
    const float slowFactor = 0.998f * 0.998f;
    QVERIFY(std::fabs(slowFactor - 0.996004f) < 1e-7f);

    Vector expected = velocity;
    bool sawSlowRegime = false;
    int subSteps = 0;
    while (game.ballsMoving && subSteps < 5000) {
        const Point before = game.balls[0].getPosition();
        game.subStep();
        ++subSteps;
        if (game.balls.empty() || !game.balls[0].isMoving()) {
            break;
        }
        // Each sub-step moves by the whole velocity, then friction acts.
        QVERIFY(exactly(game.balls[0].getStepStartPosition(), before));
        const bool slow = expected.length() < 0.5f;
        sawSlowRegime = sawSlowRegime || slow;
        expected = expected * (slow ? slowFactor : 0.998f);
        QVERIFY2(exactly(game.balls[0].getVelocity(), expected),
                 qPrintable(QString("sub-step %1: %2").arg(subSteps).arg(speedOf(game.balls[0]))));
    }
    QVERIFY(!game.ballsMoving);
    QCOMPARE(table.observer.subSteps, subSteps);
    QVERIFY(table.observer.contacts.empty());
    if (rollsOff) {
        QCOMPARE(table.observer.pocketed, std::vector<int>{0});
    } else {
        QVERIFY(sawSlowRegime);
        // The sub-step that ended the shot took the speed below 0.05.
        const float last = expected.length() * slowFactor;
        QVERIFY(last < 0.05f && expected.length() >= 0.05f);
        QVERIFY(game.balls[0].getVelocity().isNull());
    }
}

void SimulationTest::whiteBallRollsOffAndComesBack()
{
    Table table({movingBall(0.0f, -40.0f, 0, Vector(0.0f, 2.0f, 0.0f)), ball(-60.0f, 30.0f, 3)});
    Game& game = table.game;
    while (game.ballsMoving) {
        game.timerStep();
    }
    QCOMPARE(table.observer.pocketed, std::vector<int>{0});
    QCOMPARE(game.balls.size(), std::size_t(2));
    QCOMPARE(game.balls[0].getId(), 3);
    const Ball& white = game.balls[1];
    QVERIFY(white.isWhite());
    QVERIFY(exactly(white.getPosition(), Point(-58.42f, 0.0f, 2.86f)));
    QVERIFY(white.getVelocity().isNull() && !white.isMoving());
    QCOMPARE(game.currentPlayer, 2);
    QCOMPARE(table.view.statusTexts.back(), std::string("Player 2"));
    QVERIFY(exactly(game.cue.getPosition(), white.getPosition()));
    QCOMPARE(table.view.timerStops, 1);
}

void SimulationTest::whiteComesBackOnAFreePoint_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<float>("x");

    // Candidates lie 0.1 cm apart from the spot -58.42, each computed from
    // the spot in single precision; a ball of radius 2.86 on the spot
    // leaves the 58th towards -x as the first free one, and a box ending at
    // x = -57 the 43rd towards +x.
    QTest::newRow("spot taken: towards -x")
        << "setup_putback_spot_taken.cfg" << -58.42f - 0.1f * 58.0f;
    QTest::newRow("-x side boxed: towards +x")
        << "setup_putback_blocked_left.cfg" << -58.42f + 0.1f * 43.0f;
    QTest::newRow("spot free") << "setup_putback_spot_free.cfg" << -58.42f;
}

void SimulationTest::whiteComesBackOnAFreePoint()
{
    QFETCH(QString, table);
    QFETCH(float, x);

    testsupport::FixedSeed seed(1);
    RecordingView view;
    Game game(testsupport::fixture(table.toStdString()));
    game.glWidget = &view;
    // Along 45 degrees into the +x +y corner pocket.
    game.rotateCue(0.785398f);
    game.setStrength(20);
    game.shoot();
    for (int tick = 0; game.ballsMoving && tick < 10000; ++tick) {
        game.timerStep();
    }
    QVERIFY(!game.ballsMoving);
    QVERIFY(game.balls.back().isWhite());
    QVERIFY(exactly(game.balls.back().getPosition(), Point(x, 0.0f, testsupport::radius)));
    QVERIFY(exactly(game.cue.getPosition(), game.balls.back().getPosition()));
    for (std::size_t n = 0; n + 1 < game.balls.size(); ++n) {
        QVERIFY(game.balls[n].distanceTo(game.balls.back()) >= 2.0f * testsupport::radius);
    }
}

void SimulationTest::whiteKeepsItsSpotWhenNothingIsFree()
{
    const Ball white = GameSetup::defaultWhiteBall();
    const std::vector<Cuboid> slab = {Cuboid(Point(-120.0f, -10.0f, -1.0f),
                                             Vector(240.0f, 0.0f, 0.0f), Vector(0.0f, 20.0f, 0.0f),
                                             Vector(0.0f, 0.0f, 7.0f), QColor(9, 9, 9, 255))};
    QVERIFY(!WhiteSpot::isFree(white.getPosition(), white, {}, slab));
    QVERIFY(exactly(WhiteSpot::find(white, {}, slab), white.getPosition()));
}

void SimulationTest::followingBallStillCounted()
{
    // Ball 5 rolls off while ball 6 behind it in the list still rolls: the
    // shot goes on.
    Table table({ball(-58.42f, 0.0f, 0), movingBall(115.0f, 0.0f, 5, Vector(5.0f, 0.0f, 0.0f)),
                 movingBall(0.0f, 30.0f, 6, Vector(0.2f, 0.0f, 0.0f))});
    Game& game = table.game;
    game.cuboids.clear();
    game.subStep();
    QCOMPARE(table.observer.pocketed, std::vector<int>{5});
    QCOMPARE(game.balls.size(), std::size_t(2));
    QVERIFY(game.ballsMoving);
    QVERIFY(exactly(game.balls[1].getVelocity(), Vector(0.2f * (0.998f * 0.998f), 0.0f, 0.0f)));
    QVERIFY(game.balls[1].isMoving());
}

void SimulationTest::earliestContactFirst_data()
{
    QTest::addColumn<float>("secondX");
    QTest::addColumn<bool>("pairFirst");
    QTest::addColumn<float>("firstTime");
    QTest::addColumn<float>("secondTime");

    // Radius 3: ball 0 entered the face x = 0 of the box half a sub-step
    // ago (time -0.5). With ball 1 at 7.5 the two met a quarter sub-step ago
    // (-0.25): the scan meets the pair first, yet the earlier wall contact
    // goes first; back 0.5, reflected to 1.6 away from the face, forward
    // 0.5, the pair overlaps by 2.3 and closes at 5.6, so it met 2.3/5.6
    // back. With ball 1 at 7 both contacts lie exactly -0.5 back and the
    // pair, met first, wins; after the exchange ball 0 meets the face half
    // a sub-step back again.
    QTest::newRow("cushion before later pair") << 7.5f << false << -0.5f << -2.3f / 5.6f;
    QTest::newRow("equal times: the pair") << 7.0f << true << -0.5f << -0.5f;
}

void SimulationTest::earliestContactFirst()
{
    QFETCH(float, secondX);
    QFETCH(bool, pairFirst);
    QFETCH(float, firstTime);
    QFETCH(float, secondTime);

    Table table({ballOfRadius(2.0f, 3.0f, 1, Vector(-2.0f, 0.0f, 0.0f)),
                 ballOfRadius(secondX, 3.0f, 2, Vector(-4.0f, 0.0f, 0.0f))},
                {boxLeftOfOrigin()});
    table.game.resolveCollisions();
    const auto& contacts = table.observer.contacts;
    QVERIFY(contacts.size() >= 2);
    // Ball 0 with ball 1, or ball 0 with cuboid 0.
    QCOMPARE(contacts[0].ballPair, pairFirst);
    QVERIFY(contacts[0].i == 0 && contacts[0].other == (pairFirst ? 1 : 0));
    QVERIFY(contacts[0].time == firstTime);
    QCOMPARE(contacts[1].ballPair, !pairFirst);
    QVERIFY(contacts[1].i == 0 && contacts[1].other == (pairFirst ? 0 : 1));
    QVERIFY2(std::fabs(contacts[1].time - secondTime) < 1e-5f,
             qPrintable(QString::number(contacts[1].time, 'g', 9)));
}

void SimulationTest::restingTouchingBallsNeverResolved_data()
{
    QTest::addColumn<float>("gap");
    QTest::newRow("touching exactly") << 5.72f;
    QTest::newRow("overlapping") << 5.0f;
    QTest::newRow("same spot") << 0.0f;
}

void SimulationTest::restingTouchingBallsNeverResolved()
{
    QFETCH(float, gap);

    // Ball 0 rolls far away, so the shot runs.
    Table table({movingBall(-60.0f, -30.0f, 0, Vector(0.3f, 0.0f, 0.0f)), ball(20.0f, 10.0f, 3),
                 ball(20.0f + gap, 10.0f, 4)});
    Game& game = table.game;
    const Ball first = game.balls[1];
    const Ball second = game.balls[2];
    for (int n = 0; n < 20; ++n) {
        game.subStep();
    }
    QVERIFY(table.observer.contacts.empty());
    QVERIFY(game.balls[1] == first);
    QVERIFY(game.balls[2] == second);
}

// Balls 0 and 1 lie 1 cm apart, deep into each other, and separate; balls
// 2 and 3 met 0.22 of a sub-step ago. The separating pair, overlapping for
// the whole sub-step, is not a contact: answering it would turn it into an
// approaching pair, and so on for all sixteen passes, while the pair that
// really met was never answered.
void SimulationTest::separatingOverlapLeavesPassesToOthers()
{
    Table table({movingBall(0.0f, 0.0f, 1, Vector(-0.1f, 0.0f, 0.0f)),
                 movingBall(1.0f, 0.0f, 2, Vector(0.1f, 0.0f, 0.0f)),
                 movingBall(50.0f, 0.0f, 3, Vector(1.0f, 0.0f, 0.0f)), ball(55.5f, 0.0f, 4)});
    Game& game = table.game;
    game.resolveCollisions();
    const auto& contacts = table.observer.contacts;
    QCOMPARE(contacts.size(), std::size_t(1));
    QVERIFY(contacts[0].ballPair && contacts[0].i == 2 && contacts[0].other == 3);
    QVERIFY2(std::fabs(contacts[0].time + 0.22f) < 1e-3f,
             qPrintable(QString::number(contacts[0].time, 'g', 9)));
    QCOMPARE(table.observer.exhausted, 0);
    QVERIFY(exactly(game.balls[0].getVelocity(), Vector(-0.1f, 0.0f, 0.0f)));
    QVERIFY(exactly(game.balls[1].getVelocity(), Vector(0.1f, 0.0f, 0.0f)));
}

void SimulationTest::ballInsideCuboidRemoved_data()
{
    QTest::addColumn<int>("id");
    QTest::newRow("object ball") << 5;
    QTest::newRow("white ball") << 0;
}

void SimulationTest::ballInsideCuboidRemoved()
{
    QFETCH(int, id);

    std::vector<Ball> laid = {ball(30.0f, 30.0f, 9),
                              movingBall(-20.0f, 0.0f, id, Vector(0.5f, 0.0f, 0.0f))};
    if (id != 0) {
        laid.insert(laid.begin(), ball(-58.42f, -40.0f, 0));
    }
    Table table(laid, {boxLeftOfOrigin()});
    Game& game = table.game;
    game.ownBallPocketed = true;
    const int solids = game.setup.countOfSolids;
    const int stripes = game.setup.countOfStripes;

    game.subStep();

    QCOMPARE(table.observer.removedInside, std::vector<int>{id});
    QVERIFY(table.observer.pocketed.empty());
    QCOMPARE(game.setup.countOfSolids, solids);
    QCOMPARE(game.setup.countOfStripes, stripes);
    QCOMPARE(game.whitePocketed, id == 0);
    QVERIFY(!game.opponentBallPocketed);
    // Nothing else moves: the shot ends in the same sub-step.
    QVERIFY(!game.ballsMoving);
    const Ball* white = game.getWhite();
    QVERIFY(white);
    if (id == 0) {
        QVERIFY(&game.balls.back() == white);
        QVERIFY(exactly(white->getPosition(), Point(-58.42f, 0.0f, 2.86f)));
        QCOMPARE(game.currentPlayer, 2);
    } else {
        QCOMPARE(game.balls.size(), std::size_t(2));
        // An own ball was pocketed before, and this one does not count.
        QCOMPARE(game.currentPlayer, 1);
    }
}

void SimulationTest::removalKeepsRecordedContact()
{
    // Balls 0 and 2 overlap after a head-on approach (their contact is met
    // first); ball 1 lies inside the box. Once it is removed, the pair sits
    // at positions 0 and 1 and is resolved as itself.
    Table table({ballOfRadius(30.0f, 3.0f, 1, Vector(1.0f, 0.0f, 0.0f)),
                 ballOfRadius(-20.0f, 3.0f, 2, Vector(0.5f, 0.0f, 0.0f)),
                 ballOfRadius(35.5f, 3.0f, 3, Vector(-1.0f, 0.0f, 0.0f))},
                {boxLeftOfOrigin()});
    Game& game = table.game;
    game.resolveCollisions();
    QCOMPARE(table.observer.removedInside, std::vector<int>{2});
    const auto& contacts = table.observer.contacts;
    QCOMPARE(contacts.size(), std::size_t(1));
    QVERIFY(contacts[0].ballPair && contacts[0].i == 0 && contacts[0].other == 1);
    QVERIFY(std::fabs(contacts[0].time - (-0.25f)) < 1e-6f);
    QCOMPARE(game.balls[0].getId(), 1);
    QCOMPARE(game.balls[1].getId(), 3);
    // Equal weights head on: the axial parts are exchanged, then x 0.9.
    QVERIFY(std::fabs(game.balls[0].getVelocity().x - (-0.9f)) < 1e-6f);
    QVERIFY(std::fabs(game.balls[1].getVelocity().x - 0.9f) < 1e-6f);
}

void SimulationTest::removalDropsContactOfRemovedBall()
{
    // Ball 1 overlaps ball 0 and lies inside the box: the contact found for
    // the pair goes with it.
    Table table({ballOfRadius(3.0f, 3.0f, 1, Vector(1.0f, 0.0f, 0.0f)),
                 ballOfRadius(-2.0f, 3.0f, 2, Vector(2.0f, 0.0f, 0.0f))},
                {boxLeftOfOrigin()});
    Game& game = table.game;
    const Vector before = game.balls[0].getVelocity();
    game.resolveCollisions();
    QCOMPARE(table.observer.removedInside, std::vector<int>{2});
    QVERIFY(table.observer.contacts.empty());
    QCOMPARE(game.balls.size(), std::size_t(1));
    QVERIFY(exactly(game.balls[0].getVelocity(), before));
}

void SimulationTest::passesExhausted()
{
    // Twenty balls on one spot with different velocities: far more contacts
    // than the sixteen passes of a sub-step can resolve.
    std::vector<Ball> laid;
    for (int n = 0; n < 20; ++n) {
        laid.push_back(movingBall(0.0f, 0.0f, n % 16, Vector(0.01f * n, 0.0f, 0.0f)));
    }
    Table table(laid);
    Game& game = table.game;
    // Without a shot running nothing is resolved.
    game.ballsMoving = false;
    game.resolveCollisions();
    QVERIFY(table.observer.contacts.empty());

    game.ballsMoving = true;
    game.resolveCollisions();
    QCOMPARE(table.observer.contacts.size(), std::size_t(16));
    QCOMPARE(table.observer.exhausted, 1);
}

void SimulationTest::threeSubStepsPerTick()
{
    Table table({movingBall(-100.0f, 0.0f, 0, Vector(0.6f, 0.0f, 0.0f))});
    Game& game = table.game;
    game.timerStep();
    QCOMPARE(table.observer.subSteps, 3);
    game.timerStep();
    QCOMPARE(table.observer.subSteps, 6);
    QVERIFY(game.ballsMoving);
}

void SimulationTest::tickEndsWithShot()
{
    // 0.0503 stays at or above 0.05 after one sub-step and falls below it in
    // the second: the tick makes no third sub-step.
    Table table({movingBall(0.0f, 0.0f, 0, Vector(0.0503f, 0.0f, 0.0f))});
    Game& game = table.game;
    game.topView = false;
    game.timerStep();
    QCOMPARE(table.observer.subSteps, 2);
    QVERIFY(!game.ballsMoving);
    // The end of the shot, then the camera once after the loop.
    QCOMPARE(table.view.events, (std::vector<std::string>{"stop", "status Player 2", "camera"}));
}

void SimulationTest::tickWithoutShot()
{
    Table table({movingBall(0.0f, 0.0f, 0, Vector(1.0f, 0.0f, 0.0f))});
    Game& game = table.game;
    game.ballsMoving = false;
    const Ball before = game.balls[0];
    game.timerStep();
    QCOMPARE(table.observer.subSteps, 0);
    QVERIFY(game.balls[0] == before);
    // Nothing to simulate: the tick stops the timer, whoever left it on.
    QCOMPARE(table.view.events, std::vector<std::string>{"stop"});
    table.view.events.clear();
    game.topView = false;
    game.timerStep();
    QCOMPARE(table.view.events, (std::vector<std::string>{"stop", "camera"}));
}

void SimulationTest::gameOverKeepsShotRunning_data()
{
    QTest::addColumn<int>("outcome");
    for (int code = Game::RedWins; code <= Game::ShooterLoses; ++code) {
        QTest::addRow("%d", code) << code;
    }
}

void SimulationTest::gameOverKeepsShotRunning()
{
    QFETCH(int, outcome);
    Table table({ball(-58.42f, 0.0f, 0), ball(0.0f, 0.0f, 3)});
    Game& game = table.game;
    game.groupState = outcome;
    game.timerStep();
    QCOMPARE(table.observer.subSteps, 3);
    QVERIFY(game.ballsMoving);
    QVERIFY(table.view.events.empty());
}

void SimulationTest::noBallLostAtACushionEnd_data()
{
    QTest::addColumn<Point>("end");
    QTest::addColumn<Vector>("intoCushion");

    // The vertical edges where a cushion's inner face ends at a pocket:
    // the footprint corners of each cushion that lie on the playing area's
    // border. Each comes with the diagonal that points into its cushion.
    const TestTable table;
    const std::vector<Cuboid>& cuboids = table.game.cuboids;
    int ends = 0;
    for (std::size_t c = 1; c < cuboids.size(); ++c) {
        const Cuboid& cushion = cuboids[c];
        const Point middle = cushion.getCenter();
        const WallPoints footprint = cushion.getWall(4).getPoints();
        for (int k = 0; k < 4; ++k) {
            const Point corner = footprint[k];
            if (std::fabs(corner.x) > Ball::halfLength || std::fabs(corner.y) > Ball::halfWidth) {
                continue;
            }
            const Vector inwards(middle.x > corner.x ? 1.0f : -1.0f,
                                 middle.y > corner.y ? 1.0f : -1.0f, 0.0f);
            const QByteArray name = "cushion " + QByteArray::number(int(c)) + " at (" +
                                    QByteArray::number(corner.x) + ", " +
                                    QByteArray::number(corner.y) + ")";
            QTest::newRow(name.constData()) << corner << inwards;
            ++ends;
        }
    }
    QCOMPARE(ends, 12);
}

// Full-strength shots of a ball resting just clear of a cushion's end, on
// the pocket side where the face's end rounds off, towards that end. Such a
// ball can come a fraction of its radius from two faces at once and be
// carried past both within one sub-step; it must bounce off the edge and
// never be found inside the cushion.
void SimulationTest::noBallLostAtACushionEnd()
{
    QFETCH(Point, end);
    QFETCH(Vector, intoCushion);

    const float radius = testsupport::radius;
    for (float clearance : {0.001f, 0.002f, 0.005f, 0.02f}) {
        // Around the edge, over the quarter that faces away from the
        // cushion, where the edge is the nearest part of it.
        for (int step = 0; step <= 18; ++step) {
            const double around = (step * 5.0 - 45.0) * M_PI / 180.0;
            const double awayX =
                -intoCushion.x * std::cos(around) + intoCushion.y * std::sin(around);
            const double awayY =
                -intoCushion.y * std::cos(around) - intoCushion.x * std::sin(around);
            const double reach = (radius + clearance) / std::sqrt(2.0);
            const Point start(static_cast<float>(end.x + awayX * reach),
                              static_cast<float>(end.y + awayY * reach), radius);
            for (int aim = -20; aim <= 20; aim += 4) {
                const double heading = std::atan2(-awayY, -awayX) + aim * M_PI / 180.0;
                TestTable table({GameSetup::whiteBallAt(start), ball(80.0f, 0.0f, 8)});
                RecordingObserver observer;
                Game& game = table.game;
                game.observers.add(observer);
                game.cue.setDirection(Vector(static_cast<float>(std::cos(heading)),
                                             static_cast<float>(std::sin(heading)), 0.0f));
                game.setStrength(100);
                game.shoot();
                game.shoot();
                QVERIFY2(observer.removedInside.empty(),
                         qPrintable(QString("lost from (%1, %2) at %3 degrees")
                                        .arg(start.x, 0, 'g', 9)
                                        .arg(start.y, 0, 'g', 9)
                                        .arg(heading * 180.0 / M_PI, 0, 'g', 9)));
            }
        }
    }
}

QTEST_APPLESS_MAIN(SimulationTest)
#include "simulationtest.moc"
