// The aiming guide stays current: whatever changes what it shows redraws it
// at once, with no other input: the frame the view drew last is the one it
// would draw afresh. A frame drawn afresh for comparison is only ever taken
// after the last drawn one has been read, since drawing it replaces that.

#include "app/globalgame.h"
#include "tests/view/viewscene.h"
#include "view/glwidget.h"
#include "view/scenesetup.h"

#include <QImage>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

// The white ball at (-58.42, 0) aims along +x at the head ball of a
// diamond at (63.5, 0).
Game game(KESTRUNE_TABLES_DIR "/nineball.cfg");

namespace {

QImage drawnAfresh(ViewScene& scene)
{
    return scene.view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
}

void releaseSliderAtBottom(ViewScene& scene)
{
    QSlider* slider = scene.window.ui.strengthSlider;
    slider->setValue(slider->minimum());
    const QPoint handle = ViewScene::handleCentre(slider);
    QTest::mousePress(slider, Qt::LeftButton, {}, handle);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, handle);
}

} // namespace

class GuideCurrentTest : public QObject {
    Q_OBJECT

private slots:
    void redrawnAtOnce_data();
    void redrawnAtOnce();
};

void GuideCurrentTest::redrawnAtOnce_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("the slider's release") << QStringLiteral("slider");
    QTest::newRow("a restart") << QStringLiteral("restart");
    QTest::newRow("the end of a shot") << QStringLiteral("shot");
    QTest::newRow("a change of view") << QStringLiteral("view");
}

void GuideCurrentTest::redrawnAtOnce()
{
    QFETCH(QString, change);
    ViewScene scene;
    QVERIFY(scene.showViewOfSize(SceneSetup::layoutWidth, SceneSetup::layoutHeight));
    scene.view->toggleGuideSlot();
    // A weak stroke across the table first, so that a restart changes the
    // picture too.
    game.rotateCue(1.2f);
    game.setStrength(30);
    // Drawn afresh, so that it is also the last drawn frame.
    const QImage before = drawnAfresh(scene);
    QCOMPARE(scene.lastDrawnFrame(), before);

    if (change == QLatin1String("slider")) {
        releaseSliderAtBottom(scene);
    } else if (change == QLatin1String("restart")) {
        scene.window.ui.buttonRestart->click();
    } else if (change == QLatin1String("shot")) {
        // The shot finished at once, as a second right click does.
        game.shoot();
        game.shoot();
    } else {
        scene.window.ui.buttonView->click();
    }
    // The toolkit may hold a repaint back until the window's last frame is
    // on the screen, so the new frame is awaited; reading it draws nothing.
    QTRY_VERIFY_WITH_TIMEOUT(scene.lastDrawnFrame() != before, 10000);
    // Read before drawing afresh, which replaces the last drawn frame.
    const QImage after = scene.lastDrawnFrame();
    QCOMPARE(after, drawnAfresh(scene));
}

QTEST_MAIN(GuideCurrentTest)
#include "guidecurrenttest.moc"
