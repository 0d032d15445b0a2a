/*
 * Drives a real main window for tests and reads back what its GL view drew. The probes for
 * viewport, projection, clear colour and pixels first make the view's context current, because GL
 * answers for whichever context is current. `pixelOf` turns the projection into an image position,
 * and `colourNear` and `firstNotClear` then examine a frame around such a position. The window has
 * to be shown before the GL probes have a context and a drawn frame to read.
 */
#include "tests/view/viewscene.h"

#include "app/globalgame.h"
#include "view/glwidget.h"

#include <QCoreApplication>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QtTest>

#include <cmath>

// `view` is taken out of `window`, so `window` must stay declared before it in the class: members
// are initialised in the order of declaration.
ViewScene::ViewScene() : view(window.ui.graphicsView)
{
    game.restart();
    game.updateStatus();
    game.topView = true;
}

bool ViewScene::show()
{
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

bool ViewScene::showViewOfSize(int w, int h)
{
    // A fixed size keeps the window's layout from stretching or shrinking the view when the window
    // is resized.
    view->setFixedSize(w, h);
    // Room for the control column and the bars.
    window.resize(w + 260, h + 160);
    if (!show()) {
        return false;
    }
    // Delivers the resize and layout events still queued, so that the size compared below is the
    // settled one.
    QCoreApplication::processEvents();
    return view->size() == QSize(w, h);
}

QRect ViewScene::glViewport()
{
    view->makeCurrent();
    GLint v[4] = {};
    glGetIntegerv(GL_VIEWPORT, v);
    return QRect(v[0], v[1], v[2], v[3]);
}

ViewScene::Matrix ViewScene::projection()
{
    view->makeCurrent();
    Matrix m{};
    glGetFloatv(GL_PROJECTION_MATRIX, m.data());
    return m;
}

std::array<GLfloat, 4> ViewScene::clearColor()
{
    view->makeCurrent();
    std::array<GLfloat, 4> colour{};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, colour.data());
    return colour;
}

QSize ViewScene::surface() const
{
    return view->size() * view->devicePixelRatio();
}

QImage ViewScene::lastDrawnFrame()
{
    // makeCurrent binds the view's framebuffer object too.
    view->makeCurrent();
    QImage frame(surface(), QImage::Format_RGBA8888);
    // Four bytes a pixel make each row a multiple of four long, which fits both GL's default pack
    // alignment and QImage's row padding.
    glReadPixels(0, 0, frame.width(), frame.height(), GL_RGBA, GL_UNSIGNED_BYTE, frame.bits());
    // GL rows run bottom to top; the view shows the colours whatever the
    // alpha channel holds.
    QImage shown = frame.mirrored().convertToFormat(QImage::Format_RGB32);
    shown.setDevicePixelRatio(view->devicePixelRatio());
    return shown;
}

QPoint ViewScene::pixelOf(const Point& point)
{
    // The model-view matrix is the identity: the projection alone maps table
    // points to clip coordinates.
    const Matrix m = projection();
    const QRect v = GLWidget::viewportFor(surface().width(), surface().height());
    const double p[4] = {point.x, point.y, point.z, 1.0};
    double clip[4] = {};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // GL stores matrices column by column, so the element at (row, column) is at column *
            // 4 + row.
            clip[row] += double(m[size_t(column * 4 + row)]) * p[column];
        }
    }
    // Dividing by clip w gives -1..1 across the viewport. With a viewport 800 wide starting at 0,
    // a quotient of 0.5 lands at (0.5 + 1) / 2 * 800 = 600.
    const double x = v.x() + (clip[0] / clip[3] + 1.0) / 2.0 * v.width();
    const double y = v.y() + (clip[1] / clip[3] + 1.0) / 2.0 * v.height();
    // GL counts rows from the bottom and images from the top: on a surface 600 high, GL row 0
    // becomes image row 599.
    return QPoint(int(std::floor(x)), surface().height() - 1 - int(std::floor(y)));
}

bool ViewScene::pressKeyUntil(QWidget* target, Qt::Key key, const std::function<bool()>& done,
                              Qt::KeyboardModifiers modifiers)
{
    // `done` is asked before each press, so a condition that already holds gets no key. An attempt
    // that finds the window inactive still uses up one of the 20.
    for (int press = 0; press < 20 && !done(); ++press) {
        window.raise();
        window.activateWindow();
        if (QTest::qWaitForWindowActive(&window, 1000)) {
            QTest::keyClick(target, key, modifiers);
        }
    }
    // Asked once more, because the loop ends on its count without looking at the effect of the
    // twentieth press.
    return done();
}

QPoint ViewScene::handleCentre(QSlider* slider)
{
    // What the slider's own style option holds for a vertical slider.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.upsideDown = !slider->invertedAppearance();
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    return slider->style()
        ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
        .center();
}

bool ViewScene::colourNear(const QImage& frame, const QPoint& at, int reach, QRgb colour)
{
    // A square of 2 * reach + 1 pixels a side, cut to the frame. When it lies wholly outside, the
    // loops do not run and the answer is false.
    const QRect inside =
        QRect(at - QPoint(reach, reach), at + QPoint(reach, reach)).intersected(frame.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if ((frame.pixel(x, y) & 0xffffff) == (colour & 0xffffff)) {
                return true;
            }
        }
    }
    return false;
}

std::optional<QPoint> ViewScene::firstNotClear(const QImage& frame, const QRect& rect, QRgb clear)
{
    // Scanned row by row from the top. A `rect` that misses the frame yields none, the same answer
    // as a rectangle that is clear throughout.
    const QRect inside = rect.intersected(frame.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if ((frame.pixel(x, y) & 0xffffff) != (clear & 0xffffff)) {
                return QPoint(x, y);
            }
        }
    }
    return std::nullopt;
}
