#pragma once

#include "view/aimguide.h"
#include "view/overlayimage.h"

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QString>

// A line of text laid over a corner of the scene, as the other overlay
// images are: the computer's in the lower left, the hint's in the upper
// left, a note where it is told. It leaves the GL state as it found it.
class CornerText {
public:
    // At `place` (the lower left unless told) of the visible part of
    // `viewport` (device pixels) at `pixelRatio` device pixels per point;
    // nothing when it does not fit.
    static void draw(const QString& text, const QRect& viewport, int surfaceWidth, qreal pixelRatio,
                     OverlayImage::Place place = OverlayImage::Place::BottomLeft);
    // At `place`, moved down by `lowered` device pixels, in `colour`.
    static void drawAt(const QString& text, const QRect& viewport, int surfaceWidth,
                       qreal pixelRatio, OverlayImage::Place place, int lowered, QRgb colour);

    // The text on a dark translucent box; premultiplied ARGB.
    static QImage image(const QString& text, qreal pixelRatio, QRgb colour = AimGuide::colour);
};
