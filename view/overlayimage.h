#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QStringList>

#include <optional>

// Pictures laid over the scene in the view's own pixels: the guide's
// strength label, the table's news, the list of keys and the computer's
// corner text. They are painted
// by QPainter into an image and drawn with glDrawPixels, since QPainter's
// GL engine would reset the depth test the scene relies on.
class OverlayImage {
public:
    enum class Place {
        TopLeft,
        TopRight,
        BottomLeft,
        Centre,
    };

    // Distance of a cornered image from the visible part's edges, points.
    static constexpr int margin = 8;

    // Lines of text on a dark translucent box, in a fixed-width font, at
    // `pixelRatio` device pixels per point; premultiplied ARGB.
    static QImage textPanel(const QStringList& lines, qreal pixelRatio);

    // Where the lower left corner of an image of `size` (device pixels)
    // goes, in `viewport` coordinates (rows bottom to top), so that it lies
    // at `place` within the part of the viewport that shows on a surface
    // `surfaceWidth` device pixels wide; none when it does not fit.
    static std::optional<QPoint> placeFor(const QSize& size, const QRect& viewport,
                                          int surfaceWidth, Place place, qreal pixelRatio);

    // Draws `image` (premultiplied ARGB, rows top to bottom) with its lower
    // left corner at `lowerLeft` in `viewport` coordinates, unlit, without
    // fog or depth test, blended; the GL state is left as it was.
    static void drawAt(const QImage& image, const QRect& viewport, const QPoint& lowerLeft);
};
