// The stroke: starting a shot, finishing a running one, and a stroke after
// the game is over.

#include "game/game.h"
#include "tests/support/comparisons.h"
#include "tests/support/failedchecks.h"
#include "tests/support/testsupport.h"
#include "tests/support/testtable.h"

#include <QtTest>

using testsupport::ball;

// Drives Game::shoot() on small tables laid out by hand, through its three cases: starting a shot,
// playing a running one out at once, and only repainting when the game is over. The table's view
// records status texts, timer starts and stops, and repaints as strings in one list, so the tests
// can check their order along with the game's state. The last test makes checks inside shoot()
// fail, once stopping there and once going on.
class ShotTest : public QObject {
    Q_OBJECT

private slots:
    void startShot_data();
    void startShot();
    void firstSubStepMovesByStrokeLength();
    void finishRunningShot();
    void finishRunningShotWithBlackBall();
    void strokeAfterGameOverOnlyRepaints_data();
    void strokeAfterGameOverOnlyRepaints();
    void failedChecks();
};

void ShotTest::startShot_data()
{
    QTest::addColumn<float>("angle");
    QTest::addColumn<int>("strength");

    // Strength 0 means that startShot() does not call setStrength() at all, so this row strikes
    // with the strength of a new game.
    QTest::newRow("restart aim") << 0.0f << 0;
    QTest::newRow("turned, strength 1") << 2.0f << 1;
    QTest::newRow("turned, strength 100") << -1.25f << 100;
}

void ShotTest::startShot()
{
    QFETCH(float, angle);
    QFETCH(int, strength);

    // The white ball, id 0, is deliberately not the first in the list, so a stroke that simply
    // moved balls[0] would fail.
    TestTable table({ball(10.0f, 30.0f, 3), ball(-58.42f, 0.0f, 0), ball(40.0f, -20.0f, 12)});
    Game& game = table.game;
    game.rotateCue(angle);
    if (strength > 0) {
        game.setStrength(strength);
    }
    // Set as if left over from an earlier shot; shoot() has to clear all three.
    game.whitePocketed = true;
    game.ownBallPocketed = true;
    game.opponentBallPocketed = true;

    game.shoot();

    // The cue's direction vector becomes the white ball's velocity unchanged, so its length
    // carries the strength of the stroke.
    QVERIFY(exactly(game.balls[1].getVelocity(), game.cue.getDirection()));
    QVERIFY(game.balls[1].isPreviousVelocityNull());
    QVERIFY(game.balls[0].getVelocity().isNull());
    QVERIFY(game.balls[2].getVelocity().isNull());
    QVERIFY(game.ballsMoving);
    QVERIFY(!game.whitePocketed && !game.ownBallPocketed && !game.opponentBallPocketed);
    QCOMPARE(table.view.events, (std::vector<std::string>{"status ...moving...", "start 20"}));
}

void ShotTest::firstSubStepMovesByStrokeLength()
{
    TestTable table({ball(-58.42f, 0.0f, 0)});
    Game& game = table.game;
    game.shoot();
    // A new cue points along +x with length 2.5.
    QVERIFY(exactly(game.balls[0].getVelocity(), Vector(2.5f, 0.0f, 0.0f)));
    game.subStep();
    // One sub-step adds the whole velocity to the position, taking x from -58.42 to -55.92. The
    // sum is written out because the comparison is exact and must round as the game does.
    QVERIFY(exactly(game.balls[0].getPosition(), Point(-58.42f + 2.5f, 0.0f, 2.86f)));
}

void ShotTest::finishRunningShot()
{
    TestTable table({ball(-58.42f, 0.0f, 0), ball(0.0f, 40.0f, 3)});
    Game& game = table.game;
    game.shoot();
    // One tick leaves the balls rolling, so the next shoot() finds a running shot.
    game.timerStep();
    QVERIFY(game.ballsMoving);
    // From here the list holds only what the second stroke causes. timerStarts is not cleared and
    // still counts the first one.
    table.view.events.clear();
    int repaintsWhileRunning = 0;
    // Counts repaints made while balls still move; finishing at once must not draw the steps in
    // between.
    table.view.onUpdateGL = [&] { repaintsWhileRunning += game.ballsMoving ? 1 : 0; };

    game.shoot();

    QVERIFY(!game.ballsMoving);
    const std::vector<std::string>& events = table.view.events;
    // Checked before indexing from the end, where size() - 3 would wrap around on a shorter list.
    QVERIFY(events.size() >= 4);
    QCOMPARE(events[0], std::string("stop"));
    QCOMPARE(events[1], std::string("status ...moving..."));
    // The end of the shot ran: timer stopped, the turn passed (nothing was
    // pocketed), then one repaint.
    QCOMPARE(events[events.size() - 3], std::string("stop"));
    QCOMPARE(events[events.size() - 2], std::string("status Player 2"));
    QCOMPARE(events.back(), std::string("repaint"));
    QCOMPARE(table.view.repaints, 1);
    QCOMPARE(repaintsWhileRunning, 0);
    QCOMPARE(table.view.timerStarts, std::vector<int>{20}); // the first stroke only
    QCOMPARE(game.currentPlayer, 2);
    QVERIFY(game.balls[0].getVelocity().isNull());
    // The cue has followed the white ball to where it came to rest.
    QVERIFY(exactly(game.cue.getPosition(), game.balls[0].getPosition()));
}

void ShotTest::finishRunningShotWithBlackBall()
{
    // The black ball lies in front of the middle pocket at +y and the white
    // drives it in.
    TestTable table({ball(0.0f, 20.0f, 0), ball(0.0f, 50.0f, 8)});
    Game& game = table.game;
    // With both counts at 0 the black ball is the last one to play, so pocketing it wins instead
    // of losing.
    game.setup.countOfSolids = 0;
    game.setup.countOfStripes = 0;
    // A quarter turn, pi/2, swings the cue from +x to +y, straight along the line x = 0 on which
    // both balls lie.
    game.rotateCue(1.5707963f);
    game.setStrength(100);
    game.shoot();
    game.timerStep();
    QVERIFY(game.ballsMoving);
    table.view.events.clear();

    game.shoot();

    QVERIFY(!game.ballsMoving);
    QCOMPARE(game.groupState, int(Game::ShooterWins));
    QCOMPARE(table.view.statusTexts.back(), std::string("WIN"));
    // The outcome's repaint and the final one.
    QCOMPARE(table.view.repaints, 2);
    QCOMPARE(table.view.events.back(), std::string("repaint"));
}

void ShotTest::strokeAfterGameOverOnlyRepaints_data()
{
    QTest::addColumn<int>("outcome");
    // Steps through the outcomes by number, so it relies on the enumerators from RedWins to
    // ShooterLoses being consecutive.
    for (int code = Game::RedWins; code <= Game::ShooterLoses; ++code) {
        QTest::addRow("%d", code) << code;
    }
}

void ShotTest::strokeAfterGameOverOnlyRepaints()
{
    QFETCH(int, outcome);

    TestTable table({ball(-58.42f, 0.0f, 0), ball(0.0f, 40.0f, 3)});
    Game& game = table.game;
    game.groupState = outcome;
    // A copy taken before the stroke, against which each ball is compared afterwards.
    const std::vector<Ball> before = game.balls;

    game.shoot();

    QCOMPARE(table.view.events, std::vector<std::string>{"repaint"});
    QVERIFY(!game.ballsMoving);
    QCOMPARE(game.groupState, outcome);
    for (std::size_t n = 0; n < before.size(); ++n) {
        QVERIFY(game.balls[n] == before[n]);
        QVERIFY(game.balls[n].isPreviousVelocityNull());
    }
}

void ShotTest::failedChecks()
{
    {
        const FailedChecks checks(FailedChecks::stop);
        TestTable table({ball(-58.42f, 0.0f, 0)});
        // A null direction would give the white ball no velocity; the check must stop shoot()
        // before that, and its recorded text is the failed condition itself.
        table.game.cue.setDirection(Vector(0.0f, 0.0f, 0.0f));
        QVERIFY_THROWS_EXCEPTION(CheckStopped, table.game.shoot());
        QCOMPARE(checks.texts(), std::vector<std::string>{"!cue.getDirection().isNull()"});
    }
    {
        const FailedChecks checks(FailedChecks::goOn);
        // There is no ball with id 0, so getWhite() finds nothing to strike. In goOn mode shoot()
        // carries on past the failed check and must still not start a shot.
        TestTable table({ball(0.0f, 40.0f, 3)});
        table.game.shoot();
        QCOMPARE(checks.texts(), std::vector<std::string>{"getWhite()"});
        QVERIFY(!table.game.ballsMoving);
    }
}

QTEST_APPLESS_MAIN(ShotTest)
#include "shottest.moc"
