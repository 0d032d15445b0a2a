// The aiming guide in the real window: the G key shows and hides it
// whatever has the focus, it draws along the aim, hidden it leaves the
// frame as it was, and shown or not the game plays the same.

#include "app/globalgame.h"
#include "geometry/point.h"
#include "tests/app/scriptedgame.h"
#include "tests/view/viewscene.h"
#include "view/aimguide.h"
#include "view/glwidget.h"
#include "view/scenesetup.h"

#include <QImage>
#include <QSlider>
#include <QtTest>

// The white ball at (-58.42, 0) aims along +x at the head ball of a
// diamond at (63.5, 0).
Game game(KESTRUNE_TABLES_DIR "/nineball.cfg");

namespace {

bool isGuideColour(QRgb c)
{
    return (c & 0xffffff) == (AimGuide::colour & 0xffffff);
}

// Whether a pixel of the guide's colour lies within `reach` pixels of `at`.
bool guideNear(const QImage& frame, QPoint at, int reach)
{
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (frame.rect().contains(p) && isGuideColour(frame.pixel(p))) {
                return true;
            }
        }
    }
    return false;
}

int guidePixels(const QImage& frame)
{
    int count = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            count += isGuideColour(frame.pixel(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// Presses G on `target` until the guide is `shown`. A shortcut reaches only
// the active window, and other tests' windows share the X server and may
// take the focus: the window is activated before every press, and a press
// that found it inactive did nothing.
bool pressGUntil(ViewScene& scene, QWidget* target, bool shown)
{
    for (int press = 0; press < 20 && scene.view->isGuideShown() != shown; ++press) {
        scene.window.raise();
        scene.window.activateWindow();
        if (QTest::qWaitForWindowActive(&scene.window, 1000)) {
            QTest::keyClick(target, Qt::Key_G);
        }
    }
    return scene.view->isGuideShown() == shown;
}

} // namespace

class GuideTest : public QObject {
    Q_OBJECT

private slots:
    void gKeyShowsAndHidesTheGuide();
    void guideLeavesTheGameAsItIs();
};

void GuideTest::gKeyShowsAndHidesTheGuide()
{
    ViewScene scene;
    QVERIFY(scene.showViewOfSize(SceneSetup::layoutWidth, SceneSetup::layoutHeight));
    QVERIFY(!scene.view->isGuideShown());
    const QImage before = scene.view->grabFramebuffer();
    QCOMPARE(guidePixels(before), 0);

    QVERIFY(pressGUntil(scene, scene.view, true));
    const QImage shown = scene.view->grabFramebuffer();
    const int reach = int(std::ceil(scene.view->devicePixelRatioF()));
    for (float x : {-40.0f, -10.0f, 20.0f, 50.0f}) {
        const QPoint at = scene.pixelOf(Point(x, 0.0f, 2.86f));
        QVERIFY2(guideNear(shown, at, reach), qPrintable(QString("no guide at x = %1").arg(x)));
    }
    // Off the aim there is none.
    QVERIFY(!guideNear(shown, scene.pixelOf(Point(0.0f, 30.0f, 0.0f)), reach));
    // The strength label in the top left corner.
    const QRect corner(scene.glViewport().x(), 0, scene.surface().width() / 4,
                       scene.surface().height() / 8);
    int labelPixels = 0;
    for (int y = corner.top(); y <= corner.bottom(); ++y) {
        for (int x = std::max(0, corner.left()); x <= corner.right(); ++x) {
            const QRgb c = shown.pixel(x, y);
            labelPixels += qGreen(c) > 120 && qBlue(c) > 120 && qRed(c) < qGreen(c) ? 1 : 0;
        }
    }
    QVERIFY(labelPixels > 10);

    // Pressed with another control focused, the key works the same.
    scene.window.ui.strengthSlider->setFocus();
    QVERIFY(pressGUntil(scene, scene.window.ui.strengthSlider, false));
    QCOMPARE(scene.view->grabFramebuffer(), before);
}

void GuideTest::guideLeavesTheGameAsItIs()
{
    // Each stroke after a repaint as aiming makes, counting the frames
    // drawn with the guide's colour in them.
    ScriptedGame::Outcome without;
    int guidedWithout = 0;
    {
        ViewScene scene;
        QVERIFY(scene.showViewOfSize(SceneSetup::layoutWidth, SceneSetup::layoutHeight));
        without = ScriptedGame::play(scene, [&scene, &guidedWithout] {
            guidedWithout += guidePixels(scene.view->grabFramebuffer()) > 0 ? 1 : 0;
        });
    }
    ScriptedGame::Outcome with;
    int guidedWith = 0;
    {
        ViewScene scene;
        QVERIFY(scene.showViewOfSize(SceneSetup::layoutWidth, SceneSetup::layoutHeight));
        scene.view->toggleGuideSlot();
        with = ScriptedGame::play(scene, [&scene, &guidedWith] {
            guidedWith += guidePixels(scene.view->grabFramebuffer()) > 0 ? 1 : 0;
        });
    }
    QCOMPARE(guidedWithout, 0);
    // The guide was drawn before every stroke.
    QCOMPARE(guidedWith, with.shots);
    QCOMPARE(with.shots, without.shots);
    QCOMPARE(with.hash, without.hash);
    QCOMPARE(with.groupState, without.groupState);
    QCOMPARE(with.currentPlayer, without.currentPlayer);
    QCOMPARE(with.label, without.label);
}

QTEST_MAIN(GuideTest)
#include "guidetest.moc"
