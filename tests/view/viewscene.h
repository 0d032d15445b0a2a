#pragma once

#include "app/kestrune.h"

#include <QImage>
#include <QRect>
#include <QRgb>

#include <GL/gl.h>

#include <array>
#include <functional>
#include <optional>

class GLWidget;
class Point;
class QSlider;

// A main window around the GL view, for window tests, with probes that read
// the view's GL state (its context made current) and locate table points in
// the frames it draws. Building one lays the global game out afresh in the
// top view.
class ViewScene {
public:
    using Matrix = std::array<GLfloat, 16>;

    ViewScene();

    // Shows the window and waits until it is on the screen.
    bool show();
    // Shows it with the view at exactly w x h device-independent pixels.
    bool showViewOfSize(int w, int h);

    QRect glViewport();
    Matrix projection();
    std::array<GLfloat, 4> clearColor();
    // The view's drawing surface in device pixels.
    QSize surface() const;
    // The frame the view drew last, read from its framebuffer without
    // drawing it again (grabFramebuffer draws a new one first).
    QImage lastDrawnFrame();

    // Where a table point appears in a frame grabbed from the view under the
    // present camera and viewport (image coordinates, y down).
    QPoint pixelOf(const Point& point);

    // Presses `key` on `target` until `done` holds, at most 20 times. A
    // shortcut reaches only the active window, and other tests' windows on
    // the shared X server may take the focus: the window is activated
    // before every press, and a press that found it inactive did nothing.
    bool pressKeyUntil(QWidget* target, Qt::Key key, const std::function<bool()>& done,
                       Qt::KeyboardModifiers modifiers = {});

    // The centre of the slider's handle, where a press grabs it.
    static QPoint handleCentre(QSlider* slider);
    // Whether a pixel of `colour` lies within `reach` pixels of `at`.
    static bool colourNear(const QImage& frame, const QPoint& at, int reach, QRgb colour);
    // The first pixel in `rect` whose colour is not `clear`, or none.
    static std::optional<QPoint> firstNotClear(const QImage& frame, const QRect& rect, QRgb clear);

    Kestrune window;
    GLWidget* view;
};
