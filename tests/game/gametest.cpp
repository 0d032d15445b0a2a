// The game core: construction, restart, aiming, strength and cameras.

#include "game/game.h"
#include "game/gameobserver.h"
#include "game/observerscope.h"
#include "tests/support/comparisons.h"
#include "tests/support/failedchecks.h"
#include "tests/support/testsupport.h"
#include "tests/support/testtable.h"

#include <QtTest>

#include <cmath>
#include <string>

using testsupport::FixedSeed;

namespace {

constexpr float pi = 3.14159265358979f;

// Everything of a game's table and state of play that a shot reads or
// changes, compared value for value (exactly).
bool sameTable(const Game& a, const Game& b)
{
    // The boxes are compared by number only; whether their shapes were copied shows in how the
    // balls run among them. View, observer, file name and topView are left out, because a copy may
    // differ there and still play the same shots.
    return a.balls == b.balls && a.cuboids.size() == b.cuboids.size() &&
           exactly(a.cue.getPosition(), b.cue.getPosition()) &&
           exactly(a.cue.getDirection(), b.cue.getDirection()) && a.groupState == b.groupState &&
           a.currentPlayer == b.currentPlayer && a.whitePocketed == b.whitePocketed &&
           a.opponentBallPocketed == b.opponentBallPocketed &&
           a.ownBallPocketed == b.ownBallPocketed && a.ballsMoving == b.ballsMoving &&
           a.setup.countOfSolids == b.setup.countOfSolids &&
           a.setup.countOfStripes == b.setup.countOfStripes;
}

// Ticks the running shot to its end, or gives up after far more ticks than
// any shot takes (a copy that lost its cue may roll for ever).
void tickToRest(Game& game)
{
    constexpr int tickLimit = 20000;
    // Giving up at the limit leaves ballsMoving true, which sameTable then reports as a difference
    // from a game that did come to rest.
    for (int tick = 0; game.ballsMoving && tick < tickLimit; ++tick) {
        game.timerStep();
    }
}

// Ends the running shot, then aims, strikes and ends the next one at full
// strength.
void playOnToAfterNextShot(Game& game)
{
    // The running shot has to end first, so that its turn change and a put-back white ball are
    // settled before the next aim. The turn of 0.3 adds to the heading the cue already has, so a
    // wrongly copied heading carries over into the next shot.
    tickToRest(game);
    game.rotateCue(0.3f);
    game.setStrength(100);
    game.shoot();
    tickToRest(game);
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the rows for the slot of
// the same name, which then runs once per row. The class holds no state of its own: the tests
// build their games locally.
class GameTest : public QObject {
    Q_OBJECT

private slots:
    void initialState();
    void restartSetsClearColourOnlyWithView();
    void restartAfterGameOver();
    void restartDuringRunningShot();
    void rotateCue_data();
    void rotateCue();
    void rotateCueMovesOnlyFollowCamera();
    void setStrength_data();
    void setStrength();
    void followCamera_data();
    void followCamera();
    void followCameraWithoutWhiteBall();
    void toggleViewTwice();
    void twoWhiteBalls();
    void isOver_data();
    void isOver();
    void copyTableFromPlaysTheSameShots_data();
    void copyTableFromPlaysTheSameShots();
    void copyTableFromIntoAGameMidShot();
    void observerScopesNest();
};

void GameTest::initialState()
{
    const FixedSeed seed(1);
    const Game game(testsupport::missingFile());
    QCOMPARE(game.groupState, int(Game::OpenTable));
    QCOMPARE(game.currentPlayer, 1);
    QVERIFY(!game.ballsMoving);
    QVERIFY(game.topView);
    QVERIFY(!game.whitePocketed && !game.opponentBallPocketed && !game.ownBallPocketed);
    QVERIFY(game.glWidget == nullptr);
    QVERIFY(game.observers.empty());
    QCOMPARE(game.balls.size(), std::size_t(16));
    QCOMPARE(game.cuboids.size(), std::size_t(7));
    QCOMPARE(game.setup.fileName, testsupport::missingFile());
    QVERIFY(exactly(game.cue.getPosition(), Point(-58.42f, 0.0f, 2.86f)));
    QVERIFY(exactly(game.cue.getDirection(), Vector(2.5f, 0.0f, 0.0f)));
}

void GameTest::restartSetsClearColourOnlyWithView()
{
    const FixedSeed seed(1);
    // Built without a view, as during static initialisation: nothing to call.
    Game game(testsupport::fixture("setup_white_only.cfg"));
    RecordingView view;
    game.glWidget = &view;
    game.restart();
    // One event and no more: restart resets the background to opaque black but neither repaints
    // nor moves the camera. The comparison also guards the index below, since a failed QCOMPARE
    // returns from the test.
    QCOMPARE(view.events, std::vector<std::string>{"clear"});
    const RecordingView::ClearColor c = view.clearColors[0];
    QVERIFY(c.red == 0.0f && c.green == 0.0f && c.blue == 0.0f && c.alpha == 1.0f);
}

void GameTest::restartAfterGameOver()
{
    TestTable table;
    Game& game = table.game;
    RecordingView& view = table.view;
    // The fields are set away from their starting values, so that the checks after the restart can
    // tell a field that was reset from one that was left alone.
    game.groupState = Game::ShooterLoses;
    game.currentPlayer = 2;
    game.whitePocketed = true;
    game.ownBallPocketed = true;
    game.opponentBallPocketed = true;
    game.topView = false;
    // Length 1 instead of 2.5, and along -y instead of +x, so the last check proves that strength
    // and heading both go back.
    game.cue.setDirection(Vector(0.0f, -1.0f, 0.0f));
    game.restart();
    QCOMPARE(game.groupState, int(Game::OpenTable));
    QCOMPARE(game.currentPlayer, 1);
    QVERIFY(!game.whitePocketed);
    // Left for the next shot to clear, and the camera stays as it was.
    QVERIFY(game.ownBallPocketed && game.opponentBallPocketed);
    QVERIFY(!game.topView);
    QVERIFY(view.cameras.empty());
    QVERIFY(exactly(game.cue.getDirection(), Vector(2.5f, 0.0f, 0.0f)));
}

void GameTest::restartDuringRunningShot()
{
    TestTable table;
    Game& game = table.game;
    RecordingView& view = table.view;
    // Copied before the shot: after the restart the balls must equal these, one by one and in the
    // same order.
    const std::vector<Ball> rack = game.balls;
    // This switches to the follow camera, which is why the tick after the restart is expected to
    // report a camera event as well.
    game.toggleView();
    game.setStrength(100);
    game.shoot();
    for (int tick = 0; tick < 40; ++tick) {
        game.timerStep();
    }
    QVERIFY(game.ballsMoving);
    const int stopsBefore = view.timerStops;

    game.restart();
    QVERIFY(!game.ballsMoving);
    QCOMPARE(view.timerStops, stopsBefore); // the timer keeps running
    // The sizes are compared first because the loop indexes both lists with one counter.
    QCOMPARE(game.balls.size(), rack.size());
    for (std::size_t n = 0; n < rack.size(); ++n) {
        QVERIFY(game.balls[n] == rack[n]);
    }

    // A tick now finds no shot: it stops the timer, nothing moves, only
    // the camera follows.
    view.events.clear();
    game.timerStep();
    for (std::size_t n = 0; n < rack.size(); ++n) {
        QVERIFY(game.balls[n] == rack[n]);
    }
    QCOMPARE(view.events, (std::vector<std::string>{"stop", "camera"}));
    QVERIFY(!view.timerRunning);
}

void GameTest::rotateCue_data()
{
    QTest::addColumn<float>("angle");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");

    // The cue starts at (2.5, 0), so a turn by an angle gives 2.5 * cos and 2.5 * sin, and a
    // positive angle turns from +x towards +y. For 1 rad that is about (1.351, 2.104).
    QTest::newRow("0") << 0.0f << 2.5f << 0.0f;
    QTest::newRow("+pi/2") << pi / 2 << 0.0f << 2.5f;
    QTest::newRow("-pi/2") << -pi / 2 << 0.0f << -2.5f;
    QTest::newRow("pi") << pi << -2.5f << 0.0f;
    QTest::newRow("1 rad") << 1.0f << 2.5f * std::cos(1.0f) << 2.5f * std::sin(1.0f);
}

void GameTest::rotateCue()
{
    QFETCH(float, angle);
    QFETCH(float, x);
    QFETCH(float, y);

    const FixedSeed seed(1);
    Game game(testsupport::missingFile());
    game.rotateCue(angle);
    const Vector d = game.cue.getDirection();
    QVERIFY2(within(d, Vector(x, y, 0.0f), 1e-6f),
             qPrintable(QString("(%1, %2, %3)").arg(d.x).arg(d.y).arg(d.z)));
    // The turn is about the vertical axis: z must stay exactly zero, and the length must survive
    // because it is the strength of the shot.
    QVERIFY(d.z == 0.0f);
    QVERIFY(within(d.length(), 2.5f, 1e-6f));
    // The cosine of 0 is 1 and the sine is 0, so a turn by nothing involves no rounding and must
    // give back the very same floats.
    if (angle == 0.0f) {
        QVERIFY(exactly(d, Vector(2.5f, 0.0f, 0.0f)));
    }
}

void GameTest::rotateCueMovesOnlyFollowCamera()
{
    TestTable table;
    Game& game = table.game;
    RecordingView& view = table.view;
    game.rotateCue(0.3f);
    QVERIFY(view.events.empty());

    // Set directly, because toggleView would add camera and repaint events of its own to the
    // record.
    game.topView = false;
    // Together with the first turn of 0.3 this makes a quarter turn, from +x to +y. The eye is
    // then 250 behind the ball in y and 100 above it: 2.86 + 100 = 102.86.
    game.rotateCue(pi / 2 - 0.3f);
    QCOMPARE(view.events, std::vector<std::string>{"camera"});
    // Looking along the new aim (+y) from behind the white ball.
    QVERIFY(within(view.cameras[0].eye, Point(-58.42f, -250.0f, 102.86f), 1e-3f));
}

void GameTest::setStrength_data()
{
    QTest::addColumn<int>("strength");
    QTest::addColumn<float>("angle");
    QTest::addColumn<float>("length");

    QTest::newRow("1") << 1 << 0.0f << 0.1785f;
    QTest::newRow("76") << 76 << 0.0f << 2.316f;
    QTest::newRow("100") << 100 << 0.0f << 3.0f;
    QTest::newRow("100 after turning") << 100 << 2.0f << 3.0f;
    QTest::newRow("1 after turning") << 1 << -0.7f << 0.1785f;
}

void GameTest::setStrength()
{
    QFETCH(int, strength);
    QFETCH(float, angle);
    QFETCH(float, length);

    const FixedSeed seed(1);
    Game game(testsupport::missingFile());
    game.rotateCue(angle);
    // Taken before setStrength, so that the comparison below shows that only the length of the
    // direction changed.
    const Vector aim = game.cue.getDirection().normalized();
    game.setStrength(strength);
    const Vector d = game.cue.getDirection();
    QVERIFY2(within(d.length(), length, 1e-6f), qPrintable(QString::number(d.length(), 'g', 9)));
    QVERIFY(within(d.normalized(), aim, 1e-6f));
    QVERIFY(d.z == 0.0f);
    if (angle == 0.0f) {
        // Along +x the length is the stored float itself.
        QVERIFY(d.x == length && d.y == 0.0f);
    }
}

void GameTest::followCamera_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");

    QTest::newRow("head spot") << -58.42f << 0.0f;
    QTest::newRow("near a corner") << 100.0f << -50.0f;
    QTest::newRow("centre") << 0.0f << 0.0f;
}

void GameTest::followCamera()
{
    QFETCH(float, x);
    QFETCH(float, y);

    TestTable table;
    Game& game = table.game;
    RecordingView& view = table.view;
    // The new white ball goes to the front because getWhite takes the first one in the list; the
    // rack's own white ball stays behind it and must be ignored.
    game.balls.insert(game.balls.begin(), testsupport::ball(x, y, 0));
    game.topView = false;
    game.followCamera();
    QCOMPARE(view.events, std::vector<std::string>{"camera"});
    const RecordingView::Camera& camera = view.cameras[0];
    // The aim is still +x, so the eye is 250 back in x and 100 up. For the head spot that is
    // -58.42 - 250 = -308.42, the view toggleViewTwice expects too.
    QVERIFY(within(camera.eye, Point(x - 250.0f, y, 2.86f + 100.0f), 1e-4f));
    QVERIFY(exactly(camera.center, Point(x, y, 2.86f)));
    QVERIFY(exactly(camera.up, Vector(0.0f, 0.0f, 1.0f)));
}

void GameTest::followCameraWithoutWhiteBall()
{
    TestTable table;
    Game& game = table.game;
    RecordingView& view = table.view;
    game.topView = false;
    // The white ball stands first in the rack, so this leaves none. With nothing to follow, the
    // camera must not be touched.
    game.balls.erase(game.balls.begin());
    game.followCamera();
    QVERIFY(view.events.empty());
}

void GameTest::toggleViewTwice()
{
    TestTable table;
    Game& game = table.game;
    RecordingView& view = table.view;

    game.toggleView();
    QVERIFY(!game.topView);
    // The camera comes before the repaint, so that the repaint already shows the new view.
    QCOMPARE(view.events, (std::vector<std::string>{"camera", "repaint"}));
    QVERIFY(within(view.cameras[0].eye, Point(-308.42f, 0.0f, 102.86f), 1e-4f));

    game.toggleView();
    QVERIFY(game.topView);
    // The record is not cleared between the toggles, so it holds both pairs, and the second camera
    // is at index 1.
    QCOMPARE(view.events, (std::vector<std::string>{"camera", "repaint", "camera", "repaint"}));
    const RecordingView::Camera& top = view.cameras[1];
    QVERIFY(exactly(top.eye, Point(0.0f, 0.0f, 500.0f)));
    QVERIFY(exactly(top.center, Point(0.0f, 0.0f, 0.0f)));
    // The view is straight down, so z is parallel to the line of sight and cannot serve as the up
    // direction; +y does.
    QVERIFY(exactly(top.up, Vector(0.0f, 1.0f, 0.0f)));
}

void GameTest::twoWhiteBalls()
{
    Game game(testsupport::fixture("setup_two_whites.cfg"));
    RecordingView view;
    game.glWidget = &view;
    // With two white balls the first in the list is the cue ball, and the cue, the camera and the
    // shot must all agree on it.
    QVERIFY(game.getWhite() == &game.balls[0]);
    QVERIFY(exactly(game.cue.getPosition(), Point(10.0f, 20.0f, 2.86f)));

    game.toggleView();
    QVERIFY(exactly(view.cameras[0].center, Point(10.0f, 20.0f, 2.86f)));

    game.shoot();
    // The strike hands over the cue's direction as the velocity, unscaled.
    QVERIFY(exactly(game.balls[0].getVelocity(), Vector(2.5f, 0.0f, 0.0f)));
    QVERIFY(game.balls[2].getVelocity().isNull());
}

void GameTest::isOver_data()
{
    QTest::addColumn<int>("groupState");
    QTest::addColumn<bool>("over");
    // Codes 0 to 2 are the states of a running game (open, solids, stripes) and 3 to 6 its four
    // outcomes. The enum has to keep this order for the split at 3 to hold.
    for (int code = 0; code <= 6; ++code) {
        QTest::addRow("%d", code) << code << (code >= 3);
    }
}

void GameTest::isOver()
{
    QFETCH(int, groupState);
    QFETCH(bool, over);
    Game game(testsupport::fixture("setup_white_only.cfg"));
    game.groupState = groupState;
    QCOMPARE(game.isOver(), over);
}

void GameTest::copyTableFromPlaysTheSameShots_data()
{
    QTest::addColumn<bool>("whiteDown");
    QTest::addColumn<bool>("ownDown");
    QTest::addColumn<bool>("opponentDown");
    QTest::addColumn<int>("groupState");
    QTest::addColumn<int>("player");
    QTest::addColumn<bool>("box");

    // A box on the white ball's spot moves the put-back white ball.
    QTest::newRow("scratch pending, stripes, box on the spot")
        << true << false << false << int(Game::ShooterHasStripes) << 2 << true;
    QTest::newRow("scratch pending, open table")
        << true << false << false << int(Game::OpenTable) << 1 << false;
    // The shooter keeps the turn only with an own ball down and none of the
    // opponent's.
    QTest::newRow("own ball down, solids")
        << false << true << false << int(Game::ShooterHasSolids) << 1 << false;
    // The white ball stays on the table here, so the box is simply one more obstacle for the rest
    // of the shot and the next one.
    QTest::newRow("both groups down, stripes, box")
        << false << true << true << int(Game::ShooterHasStripes) << 2 << true;
}

void GameTest::copyTableFromPlaysTheSameShots()
{
    QFETCH(bool, whiteDown);
    QFETCH(bool, ownDown);
    QFETCH(bool, opponentDown);
    QFETCH(int, groupState);
    QFETCH(int, player);
    QFETCH(bool, box);

    const FailedChecks checks(FailedChecks::goOn);
    TestTable table;
    Game& game = table.game;
    // The break is under way, the white ball well clear of its spot.
    game.setStrength(100);
    game.shoot();
    for (int step = 0; step < 30; ++step) {
        game.subStep();
    }
    QVERIFY(game.ballsMoving);
    // Aimed while the balls run: the next shot's heading.
    game.rotateCue(-0.05f);
    if (whiteDown) {
        game.balls.erase(game.balls.begin() + (game.getWhite() - game.balls.data()));
        game.whitePocketed = true;
    }
    game.ownBallPocketed = ownDown;
    game.opponentBallPocketed = opponentDown;
    game.groupState = groupState;
    game.currentPlayer = player;
    if (box) {
        game.cuboids.emplace_back(Point(-64.0f, -8.0f, -1.0f), Vector(12.0f, 0.0f, 0.0f),
                                  Vector(0.0f, 16.0f, 0.0f), Vector(0.0f, 0.0f, 7.0f),
                                  QColor(9, 9, 9, 255));
    }

    Game copy(Game::Scratch{});
    RecordingView copyView;
    copy.glWidget = &copyView;
    copy.copyTableFrom(game);
    QVERIFY(copy.glWidget == &copyView);
    QVERIFY(copy.observers.empty());

    table.view.statusTexts.clear();
    playOnToAfterNextShot(game);
    playOnToAfterNextShot(copy);
    QVERIFY(checks.texts().empty());
    QVERIFY(sameTable(copy, game));
    QCOMPARE(copyView.statusTexts, table.view.statusTexts);
}

// A scratch game that was itself mid-shot on another position of the same
// table (the same number of balls, so its lists keep their storage) plays
// the copied shot exactly as the game does: what it knew of its own balls
// in motion is forgotten.
void GameTest::copyTableFromIntoAGameMidShot()
{
    const FailedChecks checks(FailedChecks::goOn);
    TestTable table;
    Game& game = table.game;

    // The scratch game's own shot: a gentle one away from the rack, so that
    // only the white ball is in motion there.
    Game copy(Game::Scratch{});
    RecordingView copyView;
    copy.glWidget = &copyView;
    // This first copy only gives both games the same rack; the second one, further down, is the
    // one under test.
    copy.copyTableFrom(game);
    // Nearly half a turn from +x points the cue along -x. Strength 10 gives a length of 0.15 +
    // 0.285 = 0.435, against 3.0 for the break.
    copy.rotateCue(3.14159f);
    copy.setStrength(10);
    copy.shoot();
    for (int step = 0; step < 5; ++step) {
        copy.subStep();
    }
    // The game's break, with the rack in motion.
    game.setStrength(100);
    game.shoot();
    for (int step = 0; step < 80; ++step) {
        game.subStep();
    }
    // These are the conditions of the case: both games in mid-shot with equally many balls. If a
    // change in the physics pockets a ball this early, the step counts above need adjusting.
    QVERIFY(game.ballsMoving && copy.ballsMoving);
    QCOMPARE(copy.balls.size(), game.balls.size());
    copy.copyTableFrom(game);

    playOnToAfterNextShot(game);
    playOnToAfterNextShot(copy);
    QVERIFY(checks.texts().empty());
    QVERIFY(sameTable(copy, game));
}

void GameTest::observerScopesNest()
{
    // Each observer writes its name into one log, so the log shows who
    // heard each sub-step and in which order.
    struct Naming : GameObserver {
        Naming(std::string& log, char name) : log(log), name(name) {}
        void subStepDone() override { log += name; }
        std::string& log;
        char name;
    };
    TestTable table;
    Game& game = table.game;
    game.shoot();
    std::string log;
    Naming outer(log, 'o');
    Naming inner(log, 'i');
    {
        const ObserverScope outerScope(game, outer);
        {
            const ObserverScope innerScope(game, inner);
            game.subStep();
            log += '|';
        }
        QVERIFY(game.observers.contains(outer) && !game.observers.contains(inner));
        game.subStep();
        log += '|';
    }
    QVERIFY(game.observers.empty());
    game.subStep();
    QCOMPARE(log, std::string("oi|o|"));
}

// This main creates no application object, so there is no event loop to fire a timer; the tests
// call timerStep and subStep themselves. The moc file is included below because the Q_OBJECT class
// is defined in this source file.
QTEST_APPLESS_MAIN(GameTest)
#include "gametest.moc"
