// The H key's hint in the window: it shows level 10's choice for the player
// to shoot and hides it again pixel for pixel, Shift+H leaves the cue and
// the strength where the hint said, and a restart, a shot or C drops it.

#include "view/shothint.h"
#include "app/globalgame.h"
#include "game/computer/computerplayer.h"
#include "game/cueturn.h"
#include "tests/support/fixedseed.h"
#include "tests/view/viewscene.h"
#include "view/computerturn.h"
#include "view/glwidget.h"

#include <QSettings>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

Game game(KESTRUNE_FIXTURES_DIR "/computer_thin_cut.cfg");

namespace {

const std::string thinCut = KESTRUNE_FIXTURES_DIR "/computer_thin_cut.cfg";

bool hasColour(const QImage& frame, QRgb colour)
{
    const QImage pixels = frame.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if ((row[x] | 0xff000000u) == (colour | 0xff000000u)) {
                return true;
            }
        }
    }
    return false;
}

// H until the hint is shown and its search done.
bool showHint(ViewScene& scene)
{
    if (!scene.pressKeyUntil(scene.view, Qt::Key_H, [&] { return scene.view->hint().isShown(); })) {
        return false;
    }
    return QTest::qWaitFor([&] { return scene.view->hint().shot().has_value(); }, 60000);
}

} // namespace

class ShotHintTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void showsAndHidesLevelTensShot();
    void shiftHTurnsTheCueToIt();
    void dropped_data();
    void dropped();

private:
    QTemporaryDir settingsFolder;
};

void ShotHintTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(settingsFolder.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
}

void ShotHintTest::init()
{
    game.setup.fileName = thinCut;
}

void ShotHintTest::showsAndHidesLevelTensShot()
{
    ViewScene scene;
    QVERIFY(scene.show());
    const QImage before = scene.view->grabFramebuffer();
    QVERIFY(!hasColour(before, ShotHint::colour));
    QVERIFY(showHint(scene));

    // Level 10's own choice for the table as it is, with the cue turned as
    // Shift+H turns it.
    ComputerPlayer::Settings settings;
    settings.cueHeading = CueTurn::headingOf(game);
    settings.turnSteps = ComputerTurn::turnSteps;
    const Stroke best = ComputerPlayer(settings).choose(game).shot;
    const Stroke hinted = *scene.view->hint().shot();
    QCOMPARE(hinted.heading, best.heading);
    QCOMPARE(hinted.strength, best.strength);
    QCOMPARE(
        scene.view->hint().label(),
        QStringLiteral("hint: %1\u00b0 at %2").arg(best.heading, 0, 'f', 1).arg(best.strength));

    // Its line and label are drawn in the hint's colour; the game did not
    // change.
    const QImage shown = scene.view->grabFramebuffer();
    QVERIFY(hasColour(shown, ShotHint::colour));
    QCOMPARE(CueTurn::headingOf(game), settings.cueHeading);
    QVERIFY(
        scene.pressKeyUntil(scene.view, Qt::Key_H, [&] { return !scene.view->hint().isShown(); }));
    QCOMPARE(scene.view->grabFramebuffer(), before);
}

void ShotHintTest::shiftHTurnsTheCueToIt()
{
    ViewScene scene;
    QVERIFY(scene.show());
    QVERIFY(showHint(scene));
    const Stroke hinted = *scene.view->hint().shot();
    // Other tests' windows on the shared X server may take the focus: the
    // window is activated before every press.
    const auto atHint = [&] { return std::abs(CueTurn::headingOf(game) - hinted.heading) < 0.001; };
    for (int press = 0; press < 20 && !atHint(); ++press) {
        scene.window.raise();
        scene.window.activateWindow();
        if (QTest::qWaitForWindowActive(&scene.window, 1000)) {
            QTest::keyClick(scene.view, Qt::Key_H, Qt::ShiftModifier);
        }
    }
    QVERIFY(atHint());
    QCOMPARE(game.strokeStrength(), hinted.strength);
    QCOMPARE(scene.window.ui.strengthSlider->value(), hinted.strength - 1);
    // The hint stays, and the guide now shows the same shot.
    QVERIFY(scene.view->hint().isShown());
    QVERIFY(!game.ballsMoving);
}

void ShotHintTest::dropped_data()
{
    QTest::addColumn<QString>("by");
    QTest::newRow("a restart") << "restart";
    QTest::newRow("a shot") << "shot";
    QTest::newRow("C") << "C";
    QTest::newRow("a restart during the search") << "restart early";
}

void ShotHintTest::dropped()
{
    QFETCH(QString, by);
    // The full rack: the search takes long enough to be caught searching.
    testsupport::FixedSeed seed(1);
    game.setup.fileName = by == "restart early" ? GameSetup::noFile : thinCut;
    ViewScene scene;
    QVERIFY(scene.show());
    const QImage before = scene.view->grabFramebuffer();
    if (by == "restart early") {
        QVERIFY(scene.pressKeyUntil(scene.view, Qt::Key_H,
                                    [&] { return scene.view->hint().isShown(); }));
        QVERIFY(scene.view->hint().isThinking());
    } else {
        QVERIFY(showHint(scene));
    }
    if (by.startsWith("restart")) {
        QTest::mouseClick(scene.window.ui.buttonRestart, Qt::LeftButton);
    } else if (by == "shot") {
        const QPoint centre = scene.view->rect().center();
        QTest::mousePress(scene.view, Qt::RightButton, {}, centre);
        QTest::mouseRelease(scene.view, Qt::RightButton, {}, centre);
        QTRY_VERIFY_WITH_TIMEOUT(!game.ballsMoving, 30000);
    } else {
        QVERIFY(scene.pressKeyUntil(scene.view, Qt::Key_C,
                                    [&] { return scene.view->computer().isOn(); }));
    }
    QVERIFY(!scene.view->hint().isShown());
    QVERIFY(!scene.view->hint().isThinking());
    QTest::qWait(200);
    QVERIFY(!hasColour(scene.view->grabFramebuffer(), ShotHint::colour));
    if (by.startsWith("restart")) {
        QCOMPARE(scene.view->grabFramebuffer(), before);
    }
}

QTEST_MAIN(ShotHintTest)
#include "shothinttest.moc"
