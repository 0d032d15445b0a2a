#pragma once

#include "view/overlayimage.h"

#include <QImage>
#include <QRect>
#include <QString>

// A line of text laid over a corner of the scene (the lower left unless
// told), as the other overlay images are. It leaves the GL state as it
// found it.
class CornerText {
public:
    // Over the visible part of `viewport` (device pixels) at `pixelRatio`
    // device pixels per point; nothing when it does not fit.
    static void draw(const QString& text, const QRect& viewport, int surfaceWidth, qreal pixelRatio,
                     OverlayImage::Place place = OverlayImage::Place::BottomLeft);

    // The text on a dark translucent box; premultiplied ARGB.
    static QImage image(const QString& text, qreal pixelRatio);
};
