// The computer playing Player 2 in the window: C switches it on and off,
// its shots are the ones its search foresaw on a copy of the table, the
// frames are today's once it is off again, and a restart or the window's
// end during its search returns at once.

#include "view/computerturn.h"
#include "app/globalgame.h"
#include "game/computer/computerplayer.h"
#include "game/computer/trialtable.h"
#include "game/cueturn.h"
#include "game/scratchtable.h"
#include "game/statehash.h"
#include "tests/support/fixedseed.h"
#include "tests/support/recordingview.h"
#include "tests/support/testsupport.h"
#include "tests/view/viewscene.h"
#include "view/glwidget.h"

#include <QSlider>
#include <QtTest>

#include <memory>

// The straight break along +x on this table pockets nothing: Player 2 is
// then to shoot.
Game game(KESTRUNE_FIXTURES_DIR "/window_quiet_table.cfg");

namespace {

const std::string quietTable = KESTRUNE_FIXTURES_DIR "/window_quiet_table.cfg";

void clickRight(GLWidget* view)
{
    const QPoint centre = view->rect().center();
    QTest::mousePress(view, Qt::RightButton, {}, centre);
    QTest::mouseRelease(view, Qt::RightButton, {}, centre);
}

// Presses C until the computer is `on`. A shortcut reaches only the active
// window, and other tests' windows share the X server and may take the
// focus: the window is activated before every press.
bool pressCUntil(ViewScene& scene, bool on)
{
    for (int press = 0; press < 20 && scene.view->computer().isOn() != on; ++press) {
        scene.window.raise();
        scene.window.activateWindow();
        if (QTest::qWaitForWindowActive(&scene.window, 1000)) {
            QTest::keyClick(scene.view, Qt::Key_C);
        }
    }
    return scene.view->computer().isOn() == on;
}

// Player 1's break as a player strikes it: the slider released at its
// start, then the right button twice (strike, and finish at once).
void breakAndFinish(ViewScene& scene)
{
    QSlider* slider = scene.window.ui.strengthSlider;
    slider->setValue(GLWidget::sliderStartValue);
    emit slider->sliderReleased();
    clickRight(scene.view);
    clickRight(scene.view);
}

void stepToRest(Game& played)
{
    for (int steps = 0; played.ballsMoving && steps < ScratchTable::subStepLimit; ++steps) {
        played.subStep();
    }
}

} // namespace

class ComputerTurnTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void playsPlayerTwoAsForeseen();
    void offGivesBackTodaysFrames();
    void cancellingDropsTheSearch_data();
    void cancellingDropsTheSearch();
    void playerInputWaitsForTheComputer();
    void closingDuringTheSearchReturns();
};

void ComputerTurnTest::init()
{
    game.setup.fileName = quietTable;
}

void ComputerTurnTest::playsPlayerTwoAsForeseen()
{
    ViewScene scene;
    QVERIFY(scene.show());
    QVERIFY(pressCUntil(scene, true));
    breakAndFinish(scene);
    QCOMPARE(game.currentPlayer, 2);

    // Player 2's turn ends in computer shots, each finished at once by the
    // right button while its balls roll, until Player 1 is to shoot again
    // or the game is over.
    int computerShots = 0;
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired() && !game.isOver() &&
           (game.currentPlayer == 2 || game.ballsMoving)) {
        if (game.ballsMoving) {
            ++computerShots;
            clickRight(scene.view);
        }
        QTest::qWait(20);
    }
    QVERIFY(!deadline.hasExpired());
    QVERIFY(computerShots >= 1);
    QVERIFY(!game.ballsMoving);

    // The same strokes without a window: the break, then each computer
    // shot chosen again on the table as it was (the choice depends on the
    // table alone) and played with the same turn of the cue.
    RecordingView view;
    Game replay(quietTable);
    replay.glWidget = &view;
    replay.setStrength(Game::strengthAtSlider(GLWidget::sliderStartValue));
    replay.shoot();
    stepToRest(replay);
    int replayedShots = 0;
    while (!replay.isOver() && replay.currentPlayer == 2) {
        ComputerPlayer::Settings settings;
        settings.cueHeading = CueTurn::headingOf(replay);
        settings.turnSteps = ComputerTurn::turnSteps;
        const Stroke shot = ComputerPlayer(settings).choose(replay).shot;
        CueTurn(settings.cueHeading, shot.heading, ComputerTurn::turnSteps).apply(replay);
        replay.setStrength(shot.strength);
        replay.shoot();
        stepToRest(replay);
        ++replayedShots;
    }
    QCOMPARE(replayedShots, computerShots);
    QCOMPARE(StateHash::of(game.balls), StateHash::of(replay.balls));
    QCOMPARE(game.groupState, replay.groupState);
    QCOMPARE(game.currentPlayer, replay.currentPlayer);
}

void ComputerTurnTest::offGivesBackTodaysFrames()
{
    ViewScene scene;
    QVERIFY(scene.show());
    const QImage before = scene.view->grabFramebuffer();
    QVERIFY(pressCUntil(scene, true));
    // Player 1 is to shoot: the computer only says that it plays Player 2.
    QVERIFY(!scene.view->computer().isThinking());
    QVERIFY(scene.view->grabFramebuffer() != before);
    QVERIFY(pressCUntil(scene, false));
    QCOMPARE(scene.view->grabFramebuffer(), before);
}

void ComputerTurnTest::cancellingDropsTheSearch_data()
{
    QTest::addColumn<bool>("restart");
    QTest::newRow("Restart") << true;
    QTest::newRow("C") << false;
}

void ComputerTurnTest::cancellingDropsTheSearch()
{
    QFETCH(bool, restart);
    // The full rack: the search takes long enough to be caught thinking.
    testsupport::FixedSeed seed(1);
    game.setup.fileName = GameSetup::noFile;
    ViewScene scene;
    QVERIFY(scene.show());
    QVERIFY(pressCUntil(scene, true));
    breakAndFinish(scene);
    const Vector cueAtRest = game.cue.getDirection();
    QTRY_VERIFY_WITH_TIMEOUT(scene.view->computer().isThinking(), 5000);

    if (restart) {
        QTest::mouseClick(scene.window.ui.buttonRestart, Qt::LeftButton);
    } else {
        QVERIFY(pressCUntil(scene, false));
    }
    QVERIFY(!scene.view->computer().isThinking());
    QCOMPARE(scene.view->computer().isOn(), restart);
    QCOMPARE(game.currentPlayer, restart ? 1 : 2);
    // Nothing of the dropped search reaches the table: the cue keeps its
    // direction and no shot starts.
    const Vector cue = restart ? Vector(2.5f, 0, 0) : cueAtRest;
    QTest::qWait(1500);
    QVERIFY(game.cue.getDirection() == cue);
    QVERIFY(!game.ballsMoving);
}

void ComputerTurnTest::playerInputWaitsForTheComputer()
{
    testsupport::FixedSeed seed(1);
    game.setup.fileName = GameSetup::noFile;
    ViewScene scene;
    QVERIFY(scene.show());
    QVERIFY(pressCUntil(scene, true));
    breakAndFinish(scene);
    QTRY_VERIFY_WITH_TIMEOUT(scene.view->computer().isThinking(), 5000);

    // While it thinks, a drag does not aim and the right button does not
    // shoot (the mouse's events are handled at once, before the search's
    // result can arrive).
    const Vector cue = game.cue.getDirection();
    const QPoint centre = scene.view->rect().center();
    QTest::mousePress(scene.view, Qt::LeftButton, {}, centre);
    QTest::mouseMove(scene.view, centre + QPoint(100, 0));
    QTest::mouseRelease(scene.view, Qt::LeftButton, {}, centre + QPoint(100, 0));
    QVERIFY(game.cue.getDirection() == cue);
    clickRight(scene.view);
    QVERIFY(!game.ballsMoving);
    QCOMPARE(game.currentPlayer, 2);

    // Its own shot comes, and the right button finishes it at once.
    QTRY_VERIFY_WITH_TIMEOUT(game.ballsMoving, 20000);
    clickRight(scene.view);
    QVERIFY(!game.ballsMoving);
}

void ComputerTurnTest::closingDuringTheSearchReturns()
{
    testsupport::FixedSeed seed(1);
    game.setup.fileName = GameSetup::noFile;
    auto scene = std::make_unique<ViewScene>();
    QVERIFY(scene->show());
    QVERIFY(pressCUntil(*scene, true));
    breakAndFinish(*scene);
    QTRY_VERIFY_WITH_TIMEOUT(scene->view->computer().isThinking(), 5000);
    // The window and its view go while the search runs; the search stops
    // before its next simulation and the game is left as it was.
    const std::uint64_t atRest = StateHash::of(game.balls);
    scene.reset();
    QCOMPARE(StateHash::of(game.balls), atRest);
    QCOMPARE(game.currentPlayer, 2);
}

QTEST_MAIN(ComputerTurnTest)
#include "computerturntest.moc"
