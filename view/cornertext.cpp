/*
 * Renders a line of text into a picture just large enough for it, asks OverlayImage where that
 * goes in the viewport, and draws it there, or nothing when no place comes back.
 */
#include "view/cornertext.h"

#include "view/aimguide.h"
#include "view/overlayimage.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>
#include <optional>

namespace {

// Around the text, points.
constexpr int padding = 6;
constexpr int pointSize = 12;

} // namespace

QImage CornerText::image(const QString& text, qreal pixelRatio)
{
    QFont font;
    font.setPointSize(pointSize);
    const QFontMetrics metrics(font);
    // In points: text 100 wide and 15 high gives a box of 112 x 27, which at ratio 1.5 needs 168 x
    // 41 pixels, 40.5 being rounded up.
    const QSizeF box(metrics.horizontalAdvance(text) + 2 * padding, metrics.height() + 2 * padding);
    QImage picture(
        QSize(int(std::ceil(box.width() * pixelRatio)), int(std::ceil(box.height() * pixelRatio))),
        QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised, and the translucent box is blended over them.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.scale(pixelRatio, pixelRatio);
    painter.fillRect(QRectF(QPointF(0, 0), box), QColor(0, 0, 0, 160));
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(AimGuide::colour));
    painter.drawText(QRectF(QPointF(0, 0), box), Qt::AlignCenter, text);
    painter.end();
    return picture;
}

void CornerText::draw(const QString& text, const QRect& viewport, int surfaceWidth,
                      qreal pixelRatio, OverlayImage::Place place)
{
    const QImage picture = image(text, pixelRatio);
    const std::optional<QPoint> lowerLeft =
        OverlayImage::placeFor(picture.size(), viewport, surfaceWidth, place, pixelRatio);
    if (lowerLeft) {
        OverlayImage::drawAt(picture, viewport, *lowerLeft);
    }
}
