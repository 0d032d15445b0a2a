#pragma once

#include "game/gameview.h"

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPointF>
#include <QSize>

#include <memory>

class Game;
class QOpenGLFramebufferObject;

// A view without a window: the game's scene drawn into a framebuffer object
// of a fixed size in device pixels, with the GL state, camera, viewport and
// drawing of the window's view, so that its picture is the window's frame
// at that size. It needs a QGuiApplication; the context is a compatibility
// one, since the scene is drawn with fixed-function GL.
class OffscreenView : public GameView {
public:
    // Throws std::runtime_error when no GL context or framebuffer of that
    // size can be made.
    explicit OffscreenView(const QSize& size);
    ~OffscreenView() override;
    OffscreenView(const OffscreenView&) = delete;
    OffscreenView& operator=(const OffscreenView&) = delete;

    // No label, no timer, and no repaint: the picture is taken by render().
    void setCamera(const Point& eye, const Point& center, const Vector& up) override;
    void setClearColor(float red, float green, float blue, float alpha) override;

    // Draws the game's frame, with the aiming guide over it when `guide`
    // holds, and reads it back.
    QImage render(const Game& game, bool guide = false);
    // Where a table point (cm) appears in the picture under the present
    // camera: picture coordinates in pixels, y down, pixel (i, j) covering
    // [i, i + 1) x [j, j + 1).
    QPointF pixelOf(const Point& point);

    // The colour channels of a frame read from GL, opaque: a view on the
    // screen shows them as they are, whatever the alpha channel holds.
    static QImage opaque(const QImage& frame);

private:
    void makeCurrent();

    QSize size;
    QOffscreenSurface surface;
    QOpenGLContext context;
    std::unique_ptr<QOpenGLFramebufferObject> framebuffer;
};
