// The game played through the window: the shot by the right button, the
// shot finished at once, Restart, Change View, and what the frames show
// during play and after the black ball has ended the game.

#include "app/globalgame.h"
#include "tests/view/viewscene.h"
#include "view/glwidget.h"

#include <QImage>
#include <QSlider>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <cstdio>

// A straight break along +x on this table pockets nothing.
Game game(KESTRUNE_FIXTURES_DIR "/window_quiet_table.cfg");

namespace {

const std::string quietTable = KESTRUNE_FIXTURES_DIR "/window_quiet_table.cfg";
// The straight break sends the black off the table on an open table with no
// solids or stripes left: "WIN" on a (0, 0.3, 0) background.
const std::string blackOffTable = KESTRUNE_FIXTURES_DIR "/window_black_off_table.cfg";

QTimer* animationTimer(GLWidget* view)
{
    return view->findChild<QTimer*>();
}

void clickRight(GLWidget* view)
{
    const QPoint centre = view->rect().center();
    QTest::mousePress(view, Qt::RightButton, {}, centre);
    QTest::mouseRelease(view, Qt::RightButton, {}, centre);
}

// The frame's colour at a table point, under the present camera.
QRgb colourAt(ViewScene& scene, const QImage& frame, const Point& point)
{
    return frame.pixel(scene.pixelOf(point));
}

bool isGreen(QRgb c)
{
    return qGreen(c) > 2 * qRed(c) + 10 && qGreen(c) > qBlue(c) + 10;
}

bool isRed(QRgb c)
{
    return qRed(c) > qGreen(c) + 10 && qRed(c) > qBlue(c) + 10;
}

bool isBlue(QRgb c)
{
    return qBlue(c) > qRed(c) + 10 && qBlue(c) > qGreen(c);
}

bool isLightGrey(QRgb c)
{
    return qRed(c) > 120 && std::abs(qRed(c) - qGreen(c)) < 20 && std::abs(qRed(c) - qBlue(c)) < 20;
}

// The cue's colour (153, 102, 0) under the light: red above green above blue.
bool isCueColour(QRgb c)
{
    return qRed(c) > qGreen(c) + 10 && qGreen(c) > qBlue(c) + 10;
}

QString describe(QRgb c)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

// A row of the frame above the table, where only the background shows.
QRgb backgroundOf(const QImage& frame)
{
    return frame.pixel(frame.width() / 2, 2);
}

} // namespace

class GamePlayTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void rightReleaseStartsTheShot();
    void secondRightReleaseFinishesTheShot();
    void otherButtonsNeverShoot_data();
    void otherButtonsNeverShoot();
    void restartLaysTheTableAgain();
    void restartDuringAShotLeavesTheGameIdle();
    void restartLaysTheFileInTheProcessLocale();
    void changeViewTogglesTheCamera();
    void frameShowsTableBallsAndCue();
    void blackBallEndsTheGame();
};

void GamePlayTest::init()
{
    game.setup.fileName = quietTable;
}

void GamePlayTest::rightReleaseStartsTheShot()
{
    ViewScene scene;
    QVERIFY(scene.show());
    const Point start = game.getWhite()->getPosition();

    clickRight(scene.view);
    QVERIFY(game.ballsMoving);
    QVERIFY(animationTimer(scene.view)->isActive());
    QCOMPARE(animationTimer(scene.view)->interval(), 20);
    QCOMPARE(scene.window.ui.playerLabel->text(), QStringLiteral("...moving..."));
    QVERIFY(!scene.view->testAttribute(Qt::WA_SetCursor));

    // The ticks move the white ball along the aim.
    QTRY_VERIFY(game.getWhite()->getPosition().x > start.x + 10);
    QCOMPARE(game.getWhite()->getPosition().y, start.y);
    scene.view->stopAnimationTimer();
}

void GamePlayTest::secondRightReleaseFinishesTheShot()
{
    ViewScene scene;
    QVERIFY(scene.show());
    clickRight(scene.view);
    QVERIFY(game.ballsMoving);

    clickRight(scene.view);
    QVERIFY(!game.ballsMoving);
    QVERIFY(!animationTimer(scene.view)->isActive());
    for (const Ball& ball : game.balls) {
        QVERIFY(!ball.isMoving());
    }
    // Nothing was pocketed, so the turn passed.
    QCOMPARE(game.currentPlayer, 2);
    QCOMPARE(scene.window.ui.playerLabel->text(), QStringLiteral("Player 2"));
    QCOMPARE(game.balls.size(), size_t(4));
    QVERIFY(game.cue.getPosition() == game.getWhite()->getPosition());
}

void GamePlayTest::otherButtonsNeverShoot_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void GamePlayTest::otherButtonsNeverShoot()
{
    QFETCH(Qt::MouseButton, button);
    ViewScene scene;
    QVERIFY(scene.show());
    QTest::mousePress(scene.view, button, {}, QPoint(50, 50));
    QTest::mouseRelease(scene.view, button, {}, QPoint(50, 50));
    QVERIFY(!game.ballsMoving);
    QVERIFY(!animationTimer(scene.view)->isActive());
    QCOMPARE(scene.window.ui.playerLabel->text(), QStringLiteral("Player 1"));
}

void GamePlayTest::restartLaysTheTableAgain()
{
    ViewScene scene;
    QVERIFY(scene.show());
    QSlider* slider = scene.window.ui.strengthSlider;
    slider->setValue(10);
    emit slider->sliderReleased();
    clickRight(scene.view);
    clickRight(scene.view);
    QCOMPARE(scene.window.ui.playerLabel->text(), QStringLiteral("Player 2"));

    QTest::mouseClick(scene.window.ui.buttonRestart, Qt::LeftButton);
    QCOMPARE(scene.window.ui.playerLabel->text(), QStringLiteral("Player 1"));
    QCOMPARE(slider->value(), 75);
    QCOMPARE(scene.view->getStrength(), 76);
    QCOMPARE(game.currentPlayer, 1);
    QCOMPARE(game.groupState, int(Game::OpenTable));
    // The restart's own stroke, whatever the slider shows.
    QVERIFY(game.cue.getDirection() == Vector(2.5f, 0, 0));
    QVERIFY(game.getWhite()->getPosition() == Point(-58.42f, 0, 2.86f));
}

void GamePlayTest::restartDuringAShotLeavesTheGameIdle()
{
    ViewScene scene;
    QVERIFY(scene.show());
    clickRight(scene.view);
    QVERIFY(game.ballsMoving);
    QTest::mouseClick(scene.window.ui.buttonRestart, Qt::LeftButton);
    QVERIFY(!game.ballsMoving);
    // The timer keeps running until its next tick finds no shot.
    QVERIFY(animationTimer(scene.view)->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!animationTimer(scene.view)->isActive(), 1000);
    QVERIFY(game.getWhite()->getPosition() == Point(-58.42f, 0, 2.86f));
}

void GamePlayTest::restartLaysTheFileInTheProcessLocale()
{
    // Run once more with LC_ALL=de_DE.UTF-8 (see CMakeLists.txt): the
    // application then reads numbers with a decimal comma, and Restart
    // must still lay the file's balls, not the default rack.
    if (qEnvironmentVariable("LC_ALL") == QLatin1String("de_DE.UTF-8")) {
        float read = 0.0f;
        QVERIFY2(std::sscanf("2,5", "%f", &read) == 1 && read == 2.5f,
                 "the comma-decimal locale is not in force: run scripts/setup");
    }
    ViewScene scene;
    QVERIFY(scene.show());
    QTest::mouseClick(scene.window.ui.buttonRestart, Qt::LeftButton);
    QCOMPARE(game.balls.size(), std::size_t(4));
    QVERIFY(game.balls[1].getPosition() == Point(0.0f, 40.0f, 2.86f));
    QVERIFY(game.balls[2].getPosition() == Point(30.0f, -35.0f, 2.86f));
    QCOMPARE(game.balls[0].getWeight(), 1.09f);
}

void GamePlayTest::changeViewTogglesTheCamera()
{
    ViewScene scene;
    QVERIFY(scene.show());
    const ViewScene::Matrix top = scene.projection();

    QTest::mouseClick(scene.window.ui.buttonView, Qt::LeftButton);
    QVERIFY(!game.topView);
    const ViewScene::Matrix follow = scene.projection();
    QVERIFY(follow != top);
    // The follow camera looks along the aim from behind the white ball: the
    // ball and a point ahead of it are on the view's vertical centre line,
    // the ball below the centre of the picture.
    const QPoint ball = scene.pixelOf(game.getWhite()->getPosition());
    const QPoint ahead = scene.pixelOf(game.getWhite()->getPosition() + Vector(50, 0, 0));
    QVERIFY(std::abs(ball.x() - scene.surface().width() / 2) <= 1);
    QVERIFY(std::abs(ahead.x() - scene.surface().width() / 2) <= 1);
    QVERIFY(ball.y() > ahead.y());

    // Aiming moves the follow camera with the cue.
    QTest::mousePress(scene.view, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(scene.view, QPoint(130, 100));
    QTest::mouseRelease(scene.view, Qt::LeftButton, {}, QPoint(130, 100));
    QVERIFY(scene.projection() != follow);

    QTest::mouseClick(scene.window.ui.buttonView, Qt::LeftButton);
    QVERIFY(game.topView);
    QVERIFY(scene.projection() == top);
}

void GamePlayTest::frameShowsTableBallsAndCue()
{
    ViewScene scene;
    QVERIFY(scene.show());
    const QImage frame = scene.view->grabFramebuffer();

    const struct {
        const char* what;
        Point point;
        bool (*looksRight)(QRgb);
    } probes[] = {
        // The bed's top face, away from balls and cue.
        {"bed", Point(-90, 35, -1), isGreen},
        {"bed", Point(90, -20, -1), isGreen},
        // The tops of the balls.
        {"white ball", Point(-58.42f, 0, 5.6f), isLightGrey},
        {"solid", Point(0, 40, 5.6f), isRed},
        {"stripe", Point(30, -35, 5.6f), isBlue},
        // The cue, a little behind its tip 5.72 behind the white ball.
        {"cue", Point(-58.42f - 5.72f - 8, 0, 2.86f + 40.0f * 8 / 150), isCueColour},
    };
    for (const auto& probe : probes) {
        const QRgb colour = colourAt(scene, frame, probe.point);
        QVERIFY2(probe.looksRight(colour), qPrintable(QStringLiteral("%1 at (%2, %3) is %4")
                                                          .arg(QLatin1String(probe.what))
                                                          .arg(double(probe.point.x))
                                                          .arg(double(probe.point.y))
                                                          .arg(describe(colour))));
    }
    const QRgb black = colourAt(scene, frame, Point(60, -30, 5.6f));
    QVERIFY2(qRed(black) < 40 && qGreen(black) < 60 && qBlue(black) < 60,
             qPrintable(describe(black)));
    QCOMPARE(backgroundOf(frame) & 0xffffff, qRgb(0, 0, 0) & 0xffffff);

    // While the balls roll the cue is not drawn.
    clickRight(scene.view);
    scene.view->stopAnimationTimer();
    const Point cue(-58.42f - 5.72f - 8, 0, 2.86f + 40.0f * 8 / 150);
    const QImage rolling = scene.view->grabFramebuffer();
    QVERIFY(!isCueColour(colourAt(scene, rolling, cue)));
    clickRight(scene.view);
}

void GamePlayTest::blackBallEndsTheGame()
{
    game.setup.fileName = blackOffTable;
    ViewScene scene;
    QVERIFY(scene.show());
    const QImage before = scene.view->grabFramebuffer();
    QCOMPARE(backgroundOf(before) & 0xffffff, qRgb(0, 0, 0) & 0xffffff);

    clickRight(scene.view);
    clickRight(scene.view);
    QVERIFY(!game.ballsMoving);
    QCOMPARE(game.groupState, int(Game::ShooterWins));
    QCOMPARE(scene.window.ui.playerLabel->text(), QStringLiteral("WIN"));
    QVERIFY(!animationTimer(scene.view)->isActive());

    const QImage over = scene.view->grabFramebuffer();
    const QRgb background = backgroundOf(over);
    // (0, 0.3, 0) on the 0 to 255 scale.
    QVERIFY2(qRed(background) == 0 && std::abs(qGreen(background) - 77) <= 1 &&
                 qBlue(background) == 0,
             qPrintable(describe(background)));
    QVERIFY(scene.clearColor() == (std::array<GLfloat, 4>{0.0f, 0.3f, 0.0f, 1.0f}));
    // No cue once the game is over.
    const Point white = game.getWhite()->getPosition();
    const Point cue(white.x - 5.72f - 8, white.y, white.z + 40.0f * 8 / 150);
    QVERIFY(!isCueColour(colourAt(scene, over, cue)));

    // A further shot request changes nothing and returns.
    clickRight(scene.view);
    QCOMPARE(scene.window.ui.playerLabel->text(), QStringLiteral("WIN"));
    QVERIFY(!animationTimer(scene.view)->isActive());

    // Restart takes the background back to black.
    QTest::mouseClick(scene.window.ui.buttonRestart, Qt::LeftButton);
    QCOMPARE(scene.window.ui.playerLabel->text(), QStringLiteral("Player 1"));
    QCOMPARE(backgroundOf(scene.view->grabFramebuffer()) & 0xffffff, qRgb(0, 0, 0) & 0xffffff);
}

QTEST_MAIN(GamePlayTest)
#include "gameplaytest.moc"
