/*
 * Renders the scene without a window, into a framebuffer object that belongs to a context of its
 * own. The constructor makes surface, context, framebuffer and GL state in that order, each
 * needing the one before. Later calls first make the context current, since GL acts on whichever
 * context is current. A camera or clear colour set between renders stays in the context and shows
 * in the next picture.
 */
#include "view/offscreenview.h"

#include "geometry/point.h"
#include "view/aimguide.h"
#include "view/scenesetup.h"

#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>

#include <GL/gl.h>
#include <GL/glu.h>

#include <stdexcept>

namespace {

QSurfaceFormat compatibilityFormat()
{
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    return format;
}

} // namespace

OffscreenView::OffscreenView(const QSize& size) : size(size)
{
    const QSurfaceFormat format = compatibilityFormat();
    surface.setFormat(format);
    surface.create();
    context.setFormat(format);
    if (!surface.isValid() || !context.create()) {
        throw std::runtime_error("no OpenGL context (an X display and Mesa's GL are needed)");
    }
    makeCurrent();
    // The window's view draws into a framebuffer object with a combined
    // depth and stencil buffer too.
    framebuffer = std::make_unique<QOpenGLFramebufferObject>(
        size, QOpenGLFramebufferObject::CombinedDepthStencil);
    if (!framebuffer->isValid()) {
        throw std::runtime_error("no framebuffer of " + std::to_string(size.width()) + "x" +
                                 std::to_string(size.height()) + " pixels");
    }
    framebuffer->bind();
    SceneSetup::initialise();
}

OffscreenView::~OffscreenView()
{
    // The framebuffer's GL objects can only be freed in their own context, so it goes before the
    // context is released and the members are destroyed.
    makeCurrent();
    framebuffer.reset();
    context.doneCurrent();
}

void OffscreenView::setCamera(const Point& eye, const Point& center, const Vector& up)
{
    makeCurrent();
    SceneSetup::placeCamera(eye, center, up);
}

void OffscreenView::setClearColor(float red, float green, float blue, float alpha)
{
    makeCurrent();
    glClearColor(red, green, blue, alpha);
}

QImage OffscreenView::render(const Game& game, bool guide)
{
    return renderWith(game, [this, &game, guide] {
        if (guide) {
            AimGuide::draw(game, SceneSetup::viewportFor(size.width(), size.height()), 1.0);
        }
    });
}

QImage OffscreenView::renderWith(const Game& game, const std::function<void()>& drawOver)
{
    makeCurrent();
    framebuffer->bind();
    SceneSetup::applyViewport(size.width(), size.height());
    SceneSetup::drawFrame(game);
    // Runs after the scene, with the framebuffer bound and the viewport set, so whatever it draws
    // lands on top and is part of the picture read back.
    drawOver();
    glFinish();
    return opaque(framebuffer->toImage());
}

QPointF OffscreenView::pixelOf(const Point& point)
{
    makeCurrent();
    GLdouble modelView[16];
    GLdouble projection[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    // Computed from the size, not asked of GL, because the viewport is only applied while
    // rendering and a point may be asked for before the first picture.
    const QRect v = SceneSetup::viewportFor(size.width(), size.height());
    const GLint viewport[4] = {v.x(), v.y(), v.width(), v.height()};
    GLdouble x = 0.0;
    GLdouble y = 0.0;
    GLdouble z = 0.0;
    gluProject(double(point.x), double(point.y), double(point.z), modelView, projection, viewport,
               &x, &y, &z);
    // GL counts rows from the bottom.
    return QPointF(x, double(size.height()) - y);
}

QImage OffscreenView::opaque(const QImage& frame)
{
    QImage colours = frame.convertToFormat(QImage::Format_ARGB32);
    // Converting a premultiplied frame would divide its colours by alpha: a stored 100 with alpha
    // 128 would come out near 199. Relabelling a copy keeps the stored bytes and leaves the
    // caller's frame untouched.
    if (frame.format() == QImage::Format_ARGB32_Premultiplied) {
        // Read back as stored, not unpremultiplied.
        colours = frame.copy();
        colours.reinterpretAsFormat(QImage::Format_ARGB32);
    }
    for (int y = 0; y < colours.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(colours.scanLine(y));
        for (int x = 0; x < colours.width(); ++x) {
            // QRgb keeps alpha in the top byte, so this sets it to 255 and leaves the colours;
            // RGB32, the format given below, expects that byte to be 0xff.
            line[x] |= 0xff000000u;
        }
    }
    colours.reinterpretAsFormat(QImage::Format_RGB32);
    return colours;
}

void OffscreenView::makeCurrent()
{
    if (QOpenGLContext::currentContext() != &context) {
        context.makeCurrent(&surface);
    }
}
