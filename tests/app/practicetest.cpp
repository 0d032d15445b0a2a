// The practice keys in the window: Ctrl+Z during a rolling shot and against
// the computer, Ctrl+Shift+Z after it.

#include "view/practice.h"
#include "app/globalgame.h"
#include "game/statehash.h"
#include "game/wholeshot.h"
#include "tests/support/fixedseed.h"
#include "tests/support/recordingview.h"
#include "tests/support/testsupport.h"
#include "tests/view/viewscene.h"
#include "view/aimguide.h"
#include "view/computerturn.h"
#include "view/glwidget.h"
#include "view/replay.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QOpenGLWidget>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <vector>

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

std::uint64_t tableHash()
{
    return StateHash::of(game.balls);
}

bool pressCUntil(ViewScene& scene, bool on)
{
    return scene.pressKeyUntil(scene.view, Qt::Key_C,
                               [&scene, on] { return scene.view->computer().isOn() == on; });
}

// Presses Ctrl+Z (or with Shift, Ctrl+Shift+Z) until `done` holds.
bool pressZUntil(ViewScene& scene, bool again, const std::function<bool()>& done)
{
    const Qt::KeyboardModifiers modifiers =
        again ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
    return scene.pressKeyUntil(scene.view, Qt::Key_Z, done, modifiers);
}

bool takeBackTo(ViewScene& scene, std::uint64_t expected)
{
    return pressZUntil(scene, false, [expected] { return tableHash() == expected; });
}

// Ctrl+Shift+Z until a shot rolls, which the right button then finishes.
bool playAgainAndFinish(ViewScene& scene)
{
    if (!pressZUntil(scene, true, [] { return game.ballsMoving; })) {
        return false;
    }
    clickRight(scene.view);
    return !game.ballsMoving;
}

// The shot struck with the cue turned by `angle` from the laid table, played
// to rest without a window.
std::uint64_t shotPlayedAlone(float angle)
{
    RecordingView view;
    Game alone(quietTable);
    alone.glWidget = &view;
    alone.rotateCue(angle);
    alone.shoot();
    for (int steps = 0; alone.ballsMoving && steps < 100000; ++steps) {
        alone.timerStep();
    }
    return StateHash::of(alone.balls);
}

QString label(ViewScene& scene)
{
    return scene.window.ui.playerLabel->text();
}

} // namespace

class PracticeTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void takeBackStopsARollingShot();
    void takeBackAgainstTheComputer();
    void takeBackCancelsTheComputersSearch();
    void restartClearsTheHistory();
    void savesAPositionHere();
    void ctrlDragPlacesTheWhite_data();
    void ctrlDragPlacesTheWhite();
    void replayShowsTheShotAgain_data();
    void replayShowsTheShotAgain();
    void inputWaitsForTheReplay();
    void gShowsTheWholeShot();
};

void PracticeTest::init()
{
    game.setup.fileName = quietTable;
}

void PracticeTest::takeBackStopsARollingShot()
{
    ViewScene scene;
    QVERIFY(scene.show());
    const std::uint64_t laid = tableHash();
    game.rotateCue(0.3f);
    const Vector aimed = game.cue.getDirection();
    clickRight(scene.view);
    QTRY_VERIFY(tableHash() != laid);
    QVERIFY(game.ballsMoving);
    QCOMPARE(label(scene), QStringLiteral("...moving..."));

    QVERIFY(takeBackTo(scene, laid));
    QVERIFY(!game.ballsMoving);
    QVERIFY(game.cue.getDirection() == aimed);
    QCOMPARE(label(scene), QStringLiteral("Player 1"));
    // The shot's timer has stopped: nothing moves on.
    QTest::qWait(200);
    QCOMPARE(tableHash(), laid);

    // Played again it runs as a shot to the end the first one would have
    // had.
    QVERIFY(playAgainAndFinish(scene));
    QCOMPARE(tableHash(), shotPlayedAlone(0.3f));
}

void PracticeTest::takeBackAgainstTheComputer()
{
    ViewScene scene;
    QVERIFY(scene.show());
    QVERIFY(pressCUntil(scene, true));
    const std::uint64_t laid = tableHash();
    clickRight(scene.view);
    clickRight(scene.view);
    QCOMPARE(game.currentPlayer, 2);
    const std::uint64_t afterBreak = tableHash();
    // The computer plays until Player 1 is to shoot again, each of its shots
    // finished at once.
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired() && !game.isOver() &&
           (game.currentPlayer == 2 || game.ballsMoving)) {
        if (game.ballsMoving) {
            clickRight(scene.view);
        }
        QTest::qWait(20);
    }
    QVERIFY(!deadline.hasExpired());
    // The black may drop on a tick of the window's own timer, ending the
    // game while the other balls still roll: they are finished first.
    if (game.ballsMoving) {
        clickRight(scene.view);
    }
    QVERIFY(!game.ballsMoving);
    // On this table the computer pots the black: its outcome goes too.
    const std::uint64_t afterReply = tableHash();
    const int endState = game.groupState;
    const QString endLabel = label(scene);
    const std::array<GLfloat, 4> endBackground = scene.clearColor();

    // One press goes back over the computer's reply to before the break.
    QVERIFY(takeBackTo(scene, laid));
    QCOMPARE(game.currentPlayer, 1);
    QCOMPARE(game.groupState, int(Game::OpenTable));
    QCOMPARE(label(scene), QStringLiteral("Player 1"));
    QCOMPARE(scene.clearColor(), (std::array<GLfloat, 4>{0.0f, 0.0f, 0.0f, 1.0f}));

    // The break again; then the computer waits while its reply can be
    // played again.
    QVERIFY(playAgainAndFinish(scene));
    QCOMPARE(tableHash(), afterBreak);
    QCOMPARE(game.currentPlayer, 2);
    QTest::qWait(300);
    QVERIFY(!scene.view->computer().isThinking());
    QCOMPARE(tableHash(), afterBreak);
    QVERIFY(scene.view->practice().history.canPlayAgain());

    // Its replies played again, one a press, end where they ended.
    // Each press activates the window first: another test's window on the
    // shared X server may hold the focus, and the shortcut would not fire.
    while (scene.view->practice().history.canPlayAgain()) {
        QVERIFY(playAgainAndFinish(scene));
    }
    if (game.ballsMoving) {
        clickRight(scene.view);
    }
    QCOMPARE(tableHash(), afterReply);
    QCOMPARE(game.groupState, endState);
    QCOMPARE(label(scene), endLabel);
    QCOMPARE(scene.clearColor(), endBackground);
}

void PracticeTest::takeBackCancelsTheComputersSearch()
{
    // The full rack: the search takes long enough to be caught thinking.
    testsupport::FixedSeed seed(1);
    game.setup.fileName = GameSetup::noFile;
    ViewScene scene;
    QVERIFY(scene.show());
    QVERIFY(pressCUntil(scene, true));
    const std::uint64_t laid = tableHash();
    const Vector cue = game.cue.getDirection();
    clickRight(scene.view);
    clickRight(scene.view);
    QTRY_VERIFY_WITH_TIMEOUT(scene.view->computer().isThinking(), 5000);

    QVERIFY(takeBackTo(scene, laid));
    QVERIFY(!scene.view->computer().isThinking());
    QCOMPARE(game.currentPlayer, 1);
    // Nothing of the dropped search reaches the table.
    QTest::qWait(1500);
    QCOMPARE(tableHash(), laid);
    QVERIFY(game.cue.getDirection() == cue);
    QVERIFY(!game.ballsMoving);
}

void PracticeTest::restartClearsTheHistory()
{
    ViewScene scene;
    QVERIFY(scene.show());
    clickRight(scene.view);
    clickRight(scene.view);
    QVERIFY(scene.view->practice().history.canTakeBack());
    QTest::mouseClick(scene.window.ui.buttonRestart, Qt::LeftButton);
    QVERIFY(!scene.view->practice().history.canTakeBack());
    const std::uint64_t laid = tableHash();
    scene.view->takeBack();
    QCOMPARE(tableHash(), laid);
}

void PracticeTest::savesAPositionHere()
{
    QTemporaryDir folder;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    ViewScene scene;
    QVERIFY(scene.show());
    const QImage plain = scene.view->grabFramebuffer();
    QVERIFY(scene.pressKeyUntil(scene.view, Qt::Key_S, [&folder] {
        return QFile::exists(folder.filePath(QStringLiteral("position-001.cfg")));
    }));
    QCOMPARE(scene.view->cornerNote(), QStringLiteral("saved position-001.cfg"));
    const QImage noted = scene.view->grabFramebuffer();
    QVERIFY(noted != plain);
    // Only the top right corner changed.
    const QRect corner(noted.width() / 2, 0, noted.width() / 2, noted.height() / 4);
    for (int y = 0; y < noted.height(); ++y) {
        for (int x = 0; x < noted.width(); ++x) {
            if (!corner.contains(x, y) && noted.pixel(x, y) != plain.pixel(x, y)) {
                QFAIL(qPrintable(QStringLiteral("pixel %1, %2 changed").arg(x).arg(y)));
            }
        }
    }
    // Three seconds later the note has gone.
    QTRY_VERIFY_WITH_TIMEOUT(scene.view->cornerNote().isEmpty(), 4000);
    QCOMPARE(scene.view->grabFramebuffer(), plain);
    QVERIFY(QDir::setCurrent(before));
}

void PracticeTest::ctrlDragPlacesTheWhite_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<bool>("topView");
    QTest::addColumn<bool>("placed");

    // window_quiet_table.cfg: the solid at (0, 40), the stripe at (30, -35),
    // the black at (60, -30).
    QTest::newRow("open cloth") << 40.0f << 20.0f << true << true;
    QTest::newRow("on the solid") << 1.0f << 39.0f << true << false;
    QTest::newRow("half over the black") << 63.0f << -30.0f << true << false;
    QTest::newRow("in the +x cushion") << 119.0f << 10.0f << true << false;
    QTest::newRow("in the follow view") << 40.0f << 20.0f << false << false;
}

void PracticeTest::ctrlDragPlacesTheWhite()
{
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(bool, topView);
    QFETCH(bool, placed);
    ViewScene scene;
    QVERIFY(scene.show());
    if (!topView) {
        game.toggleView();
    }
    const Point from = game.getWhite()->getPosition();
    const Vector aim = game.cue.getDirection();
    const std::uint64_t laid = tableHash();
    const qreal ratio = scene.view->devicePixelRatioF();
    const auto widgetPoint = [&scene, ratio](const Point& table) {
        const QPoint pixel = scene.pixelOf(table);
        return QPoint(int(pixel.x() / ratio), int(pixel.y() / ratio));
    };
    const QPoint start = widgetPoint(from);
    const QPoint end = widgetPoint(Point(x, y, from.z));

    QTest::mousePress(scene.view, Qt::LeftButton, Qt::ControlModifier, start);
    const QPoint steps[] = {(start * 2 + end) / 3, (start + end * 2) / 3, end};
    for (const QPoint& at : steps) {
        QMouseEvent move(QEvent::MouseMove, at, scene.view->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::ControlModifier);
        QCoreApplication::sendEvent(scene.view, &move);
    }
    // While carried, only the frame shows it.
    QCOMPARE(tableHash(), laid);
    QTest::mouseRelease(scene.view, Qt::LeftButton, Qt::ControlModifier, end);

    QVERIFY(!game.ballsMoving);
    QVERIFY(game.cue.getDirection() == aim);
    const Point now = game.getWhite()->getPosition();
    if (placed) {
        // Within a pixel of the point aimed at, and the cue with it.
        QVERIFY2(std::fabs(now.x - x) < 0.5f && std::fabs(now.y - y) < 0.5f,
                 qPrintable(QStringLiteral("%1, %2").arg(now.x).arg(now.y)));
        QVERIFY(game.cue.getPosition() == now);
        QVERIFY(scene.view->cornerNote().isEmpty());
        // A practice move: the history takes it back like a shot.
        scene.view->takeBack();
        QCOMPARE(tableHash(), laid);
    } else {
        QVERIFY(now == from);
        QCOMPARE(tableHash(), laid);
        QCOMPARE(scene.view->cornerNote(), topView ? QStringLiteral("not free") : QString());
        QVERIFY(!scene.view->practice().history.canTakeBack());
    }
}

void PracticeTest::replayShowsTheShotAgain_data()
{
    QTest::addColumn<bool>("topView");
    QTest::addColumn<float>("angle");
    QTest::newRow("from above") << true << 0.2f;
    QTest::newRow("the follow camera") << false << -0.4f;
}

// The replay's frames, one a tick, are the shot's own; the game stays as the
// shot left it. Both are stepped here tick by tick, their timers stopped,
// and each tick's frame drawn afresh, so that a busy machine neither drops
// nor merges frames.
void PracticeTest::replayShowsTheShotAgain()
{
    QFETCH(bool, topView);
    QFETCH(float, angle);
    ViewScene scene;
    QVERIFY(scene.show());
    if (!topView) {
        game.toggleView();
    }
    game.rotateCue(angle);
    game.setStrength(30);
    const auto stepped = [&scene](QObject* clock, const std::function<void()>& tick,
                                  const std::function<bool()>& running) {
        const QList<QTimer*> timers = clock->findChildren<QTimer*>(Qt::FindDirectChildrenOnly);
        for (QTimer* timer : timers) {
            timer->stop();
        }
        std::vector<QImage> frames;
        for (int ticks = 0; running() && ticks < 100000; ++ticks) {
            tick();
            for (QTimer* timer : timers) {
                timer->stop();
            }
            frames.push_back(scene.view->grabFramebuffer());
        }
        return frames;
    };

    clickRight(scene.view);
    const std::vector<QImage> shot = stepped(
        scene.view,
        [&scene] { QMetaObject::invokeMethod(scene.view, "timerSlot", Qt::DirectConnection); },
        [] { return game.ballsMoving; });
    const std::uint64_t after = tableHash();
    const QString labelAfter = label(scene);
    QVERIFY(shot.size() > 10);

    scene.view->replayLastShot();
    QVERIFY(scene.view->isReplaying());
    Replay* replay = scene.view->findChild<Replay*>();
    QVERIFY(replay);
    const std::vector<QImage> again = stepped(
        replay, [replay] { replay->tick(); }, [&scene] { return scene.view->isReplaying(); });
    // The last tick of the replay ends it: its frame is the game's own
    // again, the same as the shot's last.
    QCOMPARE(again.size(), shot.size());
    for (std::size_t k = 0; k < shot.size(); ++k) {
        QVERIFY2(again[k] == shot[k], qPrintable(QStringLiteral("tick %1").arg(k + 1)));
    }
    QCOMPARE(tableHash(), after);
    QCOMPARE(label(scene), labelAfter);
    QVERIFY(!game.ballsMoving);
}

void PracticeTest::inputWaitsForTheReplay()
{
    ViewScene scene;
    QVERIFY(scene.show());
    game.setStrength(30);
    clickRight(scene.view);
    clickRight(scene.view);
    const std::uint64_t after = tableHash();
    const Vector aim = game.cue.getDirection();
    QVERIFY(
        scene.pressKeyUntil(scene.view, Qt::Key_R, [&scene] { return scene.view->isReplaying(); }));
    // A drag that aims, a take-back and a stroke, all during the replay.
    QPoint at(200, 200);
    QTest::mousePress(scene.view, Qt::LeftButton, {}, at);
    at.rx() += 50;
    QMouseEvent move(QEvent::MouseMove, at, scene.view->mapToGlobal(at), Qt::NoButton,
                     Qt::LeftButton, {});
    QCoreApplication::sendEvent(scene.view, &move);
    QTest::mouseRelease(scene.view, Qt::LeftButton, {}, at);
    scene.view->takeBack();
    QVERIFY(scene.view->isReplaying());
    QCOMPARE(tableHash(), after);
    QVERIFY(game.cue.getDirection() == aim);

    // R stops it; then what waited runs in its order: the aim, then the
    // take-back (which gives back the aim of the shot).
    QVERIFY(scene.pressKeyUntil(scene.view, Qt::Key_R,
                                [&scene] { return !scene.view->isReplaying(); }));
    QVERIFY(!scene.view->practice().history.canTakeBack());
    QVERIFY(game.cue.getDirection() == aim);
    QVERIFY(!game.ballsMoving);
}

// G's third press draws every moving ball's way in its own shade; the
// fourth gives back the plain frame, and the game never changes.
void PracticeTest::gShowsTheWholeShot()
{
    ViewScene scene;
    QVERIFY(scene.show());
    game.rotateCue(0.9f);
    game.setStrength(60);
    scene.view->updateGL();
    const QImage plain = scene.view->grabFramebuffer();
    const std::uint64_t laid = tableHash();
    scene.view->toggleGuideSlot();
    scene.view->toggleGuideSlot();
    QVERIFY(scene.view->guide() == GLWidget::Guide::WholeShot);
    const QImage frame = scene.view->grabFramebuffer();

    const WholeShot shot = WholeShot::of(game);
    QVERIFY(shot.paths.size() >= 2);
    for (const WholeShot::Path& path : shot.paths) {
        // A centre well along the way shows in the ball's shade.
        const Point& along = path.centres[path.centres.size() / 2];
        QVERIFY2(ViewScene::colourNear(frame, scene.pixelOf(along), 2,
                                       AimGuide::shadeOf(path.colour).rgb()),
                 qPrintable(QStringLiteral("ball %1").arg(path.id)));
    }
    QCOMPARE(tableHash(), laid);
    scene.view->toggleGuideSlot();
    QVERIFY(!scene.view->isGuideShown());
    QCOMPARE(scene.view->grabFramebuffer(), plain);
}

QTEST_MAIN(PracticeTest)
#include "practicetest.moc"
