// The GL view: its viewport rule, the camera it starts with, aiming with
// the mouse, the cursor, the strength slider's path to the game, and the
// frame it draws. Runs once at scale 1 and once with QT_SCALE_FACTOR=2.

#include "view/glwidget.h"
#include "app/globalgame.h"
#include "app/kestrune.h"
#include "geometry/singlemath.h"
#include "tests/view/viewscene.h"
#include "view/scenesetup.h"

#include <QImage>
#include <QSlider>
#include <QTimer>
#include <QtTest>

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <memory>

// White at (-58.42, 0), cue along +x, three object balls off its line.
Game game(KESTRUNE_FIXTURES_DIR "/window_quiet_table.cfg");

namespace {

using Matrix = ViewScene::Matrix;

// The top view's projection, column by column: a 30 degree perspective
// (aspect 1, planes at 100 and 700) times the look-at from (0, 0, 500) down
// to the origin with y up, which is a translation by -500 along z.
Matrix topViewProjection()
{
    const double f = 1.0 / std::tan(15.0 * M_PI / 180.0);
    const double a = (700.0 + 100.0) / (100.0 - 700.0);
    const double b = 2.0 * 700.0 * 100.0 / (100.0 - 700.0);
    return {GLfloat(f), 0,  0, 0, 0,
            GLfloat(f), 0,  0, 0, 0,
            GLfloat(a), -1, 0, 0, GLfloat(-500.0 * a + b),
            500};
}

// The x of a table point in clip coordinates, divided by w.
double clipX(const Matrix& m, const Point& p)
{
    const double x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const double w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    return x / w;
}

// Empty when the matrices agree to a relative 1e-5, else the first element
// that does not.
QString mismatch(const Matrix& actual, const Matrix& expected)
{
    for (size_t i = 0; i < actual.size(); ++i) {
        if (std::fabs(actual[i] - expected[i]) > 1e-5 * std::max(1.0f, std::fabs(expected[i]))) {
            return QStringLiteral("element %1 is %2, expected %3")
                .arg(i)
                .arg(double(actual[i]))
                .arg(double(expected[i]));
        }
    }
    return QString();
}

// Counts the paint events that reach a widget.
class PaintCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++count;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The aim's heading in radians, counter-clockwise from +x.
double heading()
{
    const Vector d = game.cue.getDirection();
    return std::atan2(double(d.y), double(d.x));
}

// Largest difference of a colour channel between two pixels.
int channelDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

} // namespace

class GLWidgetTest : public QObject {
    Q_OBJECT

private slots:
    void viewportRule_data();
    void viewportRule();
    void viewportAfterResize_data();
    void viewportAfterResize();
    void startsWithTheTopViewCamera();
    void setsTheCameraOutsidePainting();
    void dragTurnsTheAim_data();
    void dragTurnsTheAim();
    void verticalDragOnlyRepaints();
    void hidesTheCursorWhileAButtonIsHeld_data();
    void hidesTheCursorWhileAButtonIsHeld();
    void sliderValueReachesTheGameOnRelease_data();
    void sliderValueReachesTheGameOnRelease();
    void frameKeepsTheViewportAspect_data();
    void frameKeepsTheViewportAspect();
    void registersWithTheGameAndOwnsTheTimer();
};

void GLWidgetTest::viewportRule_data()
{
    QTest::addColumn<QSize>("surface");
    QTest::addColumn<QRect>("viewport");
    QTest::newRow("694x559, the laid-out size") << QSize(694, 559) << QRect(0, 0, 694, 559);
    QTest::newRow("800x559, wider") << QSize(800, 559) << QRect(53, 0, 694, 559);
    QTest::newRow("600x559, narrower: cropped") << QSize(600, 559) << QRect(-47, 0, 694, 559);
    QTest::newRow("800x600, width truncated") << QSize(800, 600) << QRect(28, 0, 744, 600);
    QTest::newRow("693x559, -1/2 truncates to 0") << QSize(693, 559) << QRect(0, 0, 694, 559);
    QTest::newRow("1388x1118, twice 694x559") << QSize(1388, 1118) << QRect(0, 0, 1388, 1118);
    QTest::newRow("1600x1200, twice 800x600") << QSize(1600, 1200) << QRect(55, 0, 1489, 1200);
    QTest::newRow("1386x1118, twice 693x559") << QSize(1386, 1118) << QRect(-1, 0, 1388, 1118);
    QTest::newRow("empty") << QSize(0, 0) << QRect(0, 0, 0, 0);
    QTest::newRow("1x1") << QSize(1, 1) << QRect(0, 0, 1, 1);
}

void GLWidgetTest::viewportRule()
{
    QFETCH(QSize, surface);
    QFETCH(QRect, viewport);
    QCOMPARE(GLWidget::viewportFor(surface.width(), surface.height()), viewport);
}

void GLWidgetTest::viewportAfterResize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("atScaleOne");
    QTest::newRow("694x559") << QSize(694, 559) << QRect(0, 0, 694, 559);
    QTest::newRow("800x559") << QSize(800, 559) << QRect(53, 0, 694, 559);
    QTest::newRow("600x559") << QSize(600, 559) << QRect(-47, 0, 694, 559);
    QTest::newRow("800x600") << QSize(800, 600) << QRect(28, 0, 744, 600);
    QTest::newRow("693x559") << QSize(693, 559) << QRect(0, 0, 694, 559);
}

void GLWidgetTest::viewportAfterResize()
{
    QFETCH(QSize, size);
    QFETCH(QRect, atScaleOne);
    ViewScene scene;
    QVERIFY(scene.showViewOfSize(size.width(), size.height()));

    const qreal ratio = scene.view->devicePixelRatio();
    const QSize surface = scene.surface();
    const QRect expected =
        ratio == 1.0 ? atScaleOne : GLWidget::viewportFor(surface.width(), surface.height());
    // After the toolkit's resize and paint, and again after a frame of its
    // own (the toolkit resets the viewport before every paint).
    QCOMPARE(scene.glViewport(), expected);
    static_cast<void>(scene.view->grabFramebuffer());
    QCOMPARE(scene.glViewport(), expected);

    // At any scale the scene covers the same part of the view.
    QVERIFY(std::abs(expected.x() / ratio - atScaleOne.x()) <= 1.0);
    QVERIFY(std::abs(expected.width() / ratio - atScaleOne.width()) <= 1.0);
    QCOMPARE(expected.height() / ratio, qreal(atScaleOne.height()));
}

void GLWidgetTest::startsWithTheTopViewCamera()
{
    ViewScene scene;
    QVERIFY(scene.show());
    const QString difference = mismatch(scene.projection(), topViewProjection());
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    // The model-view matrix stays the identity.
    scene.view->makeCurrent();
    Matrix modelView{};
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView.data());
    const Matrix identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    QVERIFY(modelView == identity);

    QVERIFY(scene.clearColor() == (std::array<GLfloat, 4>{0.0f, 0.0f, 0.0f, 1.0f}));
}

void GLWidgetTest::setsTheCameraOutsidePainting()
{
    ViewScene scene;
    QVERIFY(scene.show());
    scene.view->doneCurrent();

    // The follow camera from the white ball at (-58.42, 0, 2.86) along +x:
    // eye 250 behind and 100 above it.
    scene.view->setCamera(Point(-308.42f, 0, 102.86f), Point(-58.42f, 0, 2.86f), Vector(0, 0, 1));
    const Matrix follow = scene.projection();
    QVERIFY(!mismatch(follow, topViewProjection()).isEmpty());
    // The ball, and points on the aim ahead of it, project onto the view's
    // vertical centre line; a point to the ball's left lies left of it.
    for (float ahead : {0.0f, 50.0f, 150.0f}) {
        QVERIFY(std::fabs(clipX(follow, Point(-58.42f + ahead, 0, 2.86f))) < 1e-3);
    }
    QVERIFY(clipX(follow, Point(-58.42f, 10, 2.86f)) < -0.1);

    scene.view->doneCurrent();
    scene.view->setClearColor(0.0f, 0.3f, 0.0f, 1.0f);
    QVERIFY(scene.clearColor() == (std::array<GLfloat, 4>{0.0f, 0.3f, 0.0f, 1.0f}));
}

void GLWidgetTest::dragTurnsTheAim_data()
{
    QTest::addColumn<QList<int>>("steps");
    QTest::newRow("100 px in one move") << QList<int>{100};
    QTest::newRow("100 px in four moves") << QList<int>{25, 25, 25, 25};
    QTest::newRow("100 px in uneven moves") << QList<int>{13, 50, 37};
    QTest::newRow("-100 px") << QList<int>{-100};
    QTest::newRow("there and back") << QList<int>{60, -60};
    QTest::newRow("157 px, about a quarter turn") << QList<int>{157};
}

void GLWidgetTest::dragTurnsTheAim()
{
    QFETCH(QList<int>, steps);
    ViewScene scene;
    QVERIFY(scene.show());
    const Vector start = game.cue.getDirection();

    QPoint position(200, 200);
    QTest::mousePress(scene.view, Qt::LeftButton, {}, position);
    int total = 0;
    for (int step : steps) {
        position.rx() += step;
        total += step;
        QTest::mouseMove(scene.view, position);
    }
    QTest::mouseRelease(scene.view, Qt::LeftButton, {}, position);
    const Vector dragged = game.cue.getDirection();

    // Each move turns the aim by its own pixels / 100 radians: the same
    // turns made on the game directly give the same bits.
    game.cue.setDirection(start);
    for (int step : steps) {
        game.rotateCue(float(step / 100.0));
    }
    QVERIFY(dragged == game.cue.getDirection());

    double turned = std::remainder(std::atan2(double(dragged.y), double(dragged.x)), 2 * M_PI);
    QVERIFY(std::fabs(turned - total / 100.0) < 1e-5);
    QVERIFY(dragged.z == 0.0f);
    if (steps == QList<int>{100}) {
        // Exactly one radian, in single precision.
        const float s = singlemath::sin(1.0f);
        const float c = singlemath::cos(1.0f);
        QVERIFY(dragged == Vector(start.x * c - start.y * s, start.x * s + start.y * c, 0));
    }
}

void GLWidgetTest::verticalDragOnlyRepaints()
{
    ViewScene scene;
    QVERIFY(scene.show());
    PaintCounter paints;
    scene.view->installEventFilter(&paints);
    const Vector start = game.cue.getDirection();

    QTest::mousePress(scene.view, Qt::LeftButton, {}, QPoint(300, 100));
    for (int y : {150, 250, 200, 50}) {
        // The toolkit paints only a window that shows on the screen (other
        // tests' windows may cover this one) and defers a repaint that
        // follows the last one within a frame; wait until neither applies.
        scene.window.raise();
        QTest::qWait(100);
        const int before = paints.count;
        QTest::mouseMove(scene.view, QPoint(300, y));
        QTRY_VERIFY_WITH_TIMEOUT(paints.count > before, 10000);
    }
    QTest::mouseRelease(scene.view, Qt::LeftButton, {}, QPoint(300, 50));
    QVERIFY(game.cue.getDirection() == start);
    QCOMPARE(heading(), 0.0);
}

void GLWidgetTest::hidesTheCursorWhileAButtonIsHeld_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void GLWidgetTest::hidesTheCursorWhileAButtonIsHeld()
{
    QFETCH(Qt::MouseButton, button);
    ViewScene scene;
    QVERIFY(scene.show());
    QVERIFY(!scene.view->testAttribute(Qt::WA_SetCursor));

    QTest::mousePress(scene.view, button, {}, QPoint(100, 100));
    QCOMPARE(scene.view->cursor().shape(), Qt::BlankCursor);
    QTest::mouseRelease(scene.view, button, {}, QPoint(100, 100));
    // Back to the view's default cursor; no shot for these buttons.
    QVERIFY(!scene.view->testAttribute(Qt::WA_SetCursor));
    QCOMPARE(scene.view->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!game.ballsMoving);
    QCOMPARE(scene.window.ui.playerLabel->text(), QStringLiteral("Player 1"));
}

void GLWidgetTest::sliderValueReachesTheGameOnRelease_data()
{
    QTest::addColumn<QString>("move");
    QTest::addColumn<int>("value");
    QTest::newRow("not moved: the start position") << QString() << 75;
    QTest::newRow("key up") << QStringLiteral("up") << 76;
    QTest::newRow("key down") << QStringLiteral("down") << 74;
    QTest::newRow("key home: weakest") << QStringLiteral("home") << 0;
    QTest::newRow("key end: strongest") << QStringLiteral("end") << 99;
    QTest::newRow("page step, as a click on the groove") << QStringLiteral("page") << 85;
}

void GLWidgetTest::sliderValueReachesTheGameOnRelease()
{
    QFETCH(QString, move);
    QFETCH(int, value);
    ViewScene scene;
    QVERIFY(scene.show());
    QSlider* slider = scene.window.ui.strengthSlider;
    const Vector before = game.cue.getDirection();

    if (move == QLatin1String("up")) {
        QTest::keyClick(slider, Qt::Key_Up);
    } else if (move == QLatin1String("down")) {
        QTest::keyClick(slider, Qt::Key_Down);
    } else if (move == QLatin1String("home")) {
        QTest::keyClick(slider, Qt::Key_Home);
    } else if (move == QLatin1String("end")) {
        QTest::keyClick(slider, Qt::Key_End);
    } else if (move == QLatin1String("page")) {
        slider->triggerAction(QAbstractSlider::SliderPageStepAdd);
    }
    QCOMPARE(slider->value(), value);
    QCOMPARE(scene.view->getStrength(), value + 1);
    // Not in the game until the handle is released.
    QVERIFY(game.cue.getDirection() == before);

    const QPoint handle = ViewScene::handleCentre(slider);
    QTest::mousePress(slider, Qt::LeftButton, {}, handle);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, handle);
    QCOMPARE(slider->value(), value);
    const float length = float((value + 1) * 2.85 / 100 + 0.15);
    QVERIFY(std::fabs(game.cue.getDirection().length() - length) < 1e-5f);
    // Only the length changes, not the aim.
    QCOMPARE(heading(), 0.0);
}

void GLWidgetTest::frameKeepsTheViewportAspect_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("800x559: strips on both sides") << QSize(800, 559);
    QTest::newRow("600x559: cropped on both sides") << QSize(600, 559);
    QTest::newRow("800x600: strips, taller viewport") << QSize(800, 600);
}

void GLWidgetTest::frameKeepsTheViewportAspect()
{
    QFETCH(QSize, size);
    const QRgb clear = qRgb(0, 0, 0);

    // The picture at the laid-out width for this height, the reference.
    QImage reference;
    QRect referenceViewport;
    {
        ViewScene scene;
        QVERIFY(scene.showViewOfSize(
            size.height() * SceneSetup::layoutWidth / SceneSetup::layoutHeight, size.height()));
        reference = scene.view->grabFramebuffer();
        referenceViewport = GLWidget::viewportFor(reference.width(), reference.height());
    }
    ViewScene scene;
    QVERIFY(scene.showViewOfSize(size.width(), size.height()));
    const QImage frame = scene.view->grabFramebuffer();
    QCOMPARE(frame.size(), scene.surface());
    const QRect viewport = GLWidget::viewportFor(frame.width(), frame.height());
    QCOMPARE(referenceViewport.size(), viewport.size());

    // Outside the viewport only the clear colour.
    const QRect left(0, 0, viewport.left(), frame.height());
    const QRect right(viewport.right() + 1, 0, frame.width() - viewport.right() - 1,
                      frame.height());
    QCOMPARE(ViewScene::firstNotClear(frame, left, clear), std::nullopt);
    QCOMPARE(ViewScene::firstNotClear(frame, right, clear), std::nullopt);

    // Inside it the same picture as the reference's, moved with the
    // viewport: compared over the columns that both show.
    const int shift = referenceViewport.left() - viewport.left();
    const int from = std::max({0, viewport.left(), -shift});
    const int to = std::min({frame.width(), viewport.right() + 1, reference.width() - shift});
    QVERIFY(to - from >= std::min(frame.width(), reference.width()) - 2);
    int worst = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = from; x < to; ++x) {
            worst = std::max(worst,
                             channelDifference(frame.pixel(x, y), reference.pixel(x + shift, y)));
        }
    }
    QVERIFY2(worst <= 2, qPrintable(QStringLiteral("largest difference %1").arg(worst)));

    // Above and below the table nothing is drawn: from the top view the
    // table reaches |y| = 68.42 at most, 0.517 of the half height.
    const int band = int(frame.height() * (1.0 - 0.55) / 2.0);
    QCOMPARE(ViewScene::firstNotClear(frame, QRect(0, 0, frame.width(), band), clear),
             std::nullopt);
    QCOMPARE(ViewScene::firstNotClear(frame, QRect(0, frame.height() - band, frame.width(), band),
                                      clear),
             std::nullopt);
    QVERIFY(ViewScene::firstNotClear(frame, frame.rect(), clear).has_value());
}

void GLWidgetTest::registersWithTheGameAndOwnsTheTimer()
{
    auto scene = std::make_unique<ViewScene>();
    GLWidget* view = scene->view;
    QCOMPARE(game.glWidget, static_cast<GameView*>(view));

    QTimer* timer = view->findChild<QTimer*>();
    QVERIFY(timer != nullptr);
    QVERIFY(!timer->isActive());
    view->startAnimationTimer(20);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 20);
    view->stopAnimationTimer();
    QVERIFY(!timer->isActive());

    QPointer<QTimer> watched(timer);
    scene.reset();
    QVERIFY(watched.isNull());
}

QTEST_MAIN(GLWidgetTest)
#include "glwidgettest.moc"
