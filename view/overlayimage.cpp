/*
 * Makes text panels and lays images over a finished frame. A panel is painted at device
 * resolution, placeFor finds its lower left corner or refuses it, and drawAt copies it to the
 * viewport pixel for pixel. Positions count from the viewport's lower left corner with y upwards,
 * while the images store their top row first.
 */
#include "view/overlayimage.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// The text panel: font size and padding, points; colours.
constexpr int panelFontSize = 10;
constexpr int panelPadding = 6;
const QColor panelBackground(0, 0, 0, 170);
const QColor panelText(230, 230, 230);

} // namespace

QImage OverlayImage::textPanel(const QStringList& lines, qreal pixelRatio)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(panelFontSize);
    const QFontMetrics metrics(font);
    int textWidth = 0;
    for (const QString& line : lines) {
        textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
    }
    const QSizeF points(textWidth + 2 * panelPadding,
                        metrics.lineSpacing() * int(lines.size()) + 2 * panelPadding);
    // Rounded up so that a fraction of a pixel is not cut off: 101 points at a ratio of 1.25 need
    // 127 pixels, not 126.
    QImage panel(QSize(int(std::ceil(points.width() * pixelRatio)),
                       int(std::ceil(points.height() * pixelRatio))),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the box may not quite cover the last row and
    // column.
    panel.fill(Qt::transparent);
    QPainter painter(&panel);
    // From here on the painter works in points, so padding, font and line spacing need no scaling
    // of their own.
    painter.scale(pixelRatio, pixelRatio);
    painter.fillRect(QRectF(QPointF(0, 0), points), panelBackground);
    painter.setFont(font);
    painter.setPen(panelText);
    for (int i = 0; i < int(lines.size()); ++i) {
        // drawText takes the baseline, hence the ascent added to the top of the line.
        painter.drawText(
            QPointF(panelPadding, panelPadding + i * metrics.lineSpacing() + metrics.ascent()),
            lines[i]);
    }
    painter.end();
    return panel;
}

std::optional<QPoint> OverlayImage::placeFor(const QSize& size, const QRect& viewport,
                                             int surfaceWidth, Place place, qreal pixelRatio)
{
    // A narrow surface crops the viewport on both sides.
    const int visibleLeft = std::max(0, -viewport.x());
    // On a surface 600 wide and 559 high the viewport starts at x = -47 and is 694 wide, so its
    // columns 47 to 647 show. With a gap of 8, a top left image starts at 55, and a top right one
    // 100 wide at 539.
    const int visibleRight = std::min(viewport.width(), surfaceWidth - viewport.x());
    const int gap = int(std::lround(margin * pixelRatio));
    QPoint lowerLeft;
    switch (place) {
    case Place::TopLeft:
        lowerLeft = QPoint(visibleLeft + gap, viewport.height() - gap - size.height());
        break;
    case Place::TopRight:
        lowerLeft =
            QPoint(visibleRight - gap - size.width(), viewport.height() - gap - size.height());
        break;
    case Place::BottomLeft:
        lowerLeft = QPoint(visibleLeft + gap, gap);
        break;
    case Place::Centre:
        lowerLeft = QPoint((visibleLeft + visibleRight - size.width()) / 2,
                           (viewport.height() - size.height()) / 2);
        break;
    }
    // The raster position must lie inside the viewport.
    if (lowerLeft.y() < 0 || lowerLeft.y() + size.height() > viewport.height() ||
        lowerLeft.x() < visibleLeft || lowerLeft.x() + size.width() > viewport.width()) {
        return std::nullopt;
    }
    return lowerLeft;
}

void OverlayImage::drawAt(const QImage& image, const QRect& viewport, const QPoint& lowerLeft)
{
    // GL rows run bottom to top.
    const QImage rows = image.mirrored();
    // Saves the enable flags, blend function, raster position and matrix mode, but not the
    // matrices. Those are pushed separately below, since the projection matrix carries the camera
    // and the next frame needs it.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_TRANSFORM_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // The image's colours are premultiplied by its alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, viewport.width(), 0.0, viewport.height(), -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // Under this projection one unit is one pixel. A raster position outside the viewport would be
    // invalid and glDrawPixels would then draw nothing at all, not a clipped image.
    glRasterPos2i(lowerLeft.x(), lowerLeft.y());
    glDrawPixels(rows.width(), rows.height(), GL_BGRA, GL_UNSIGNED_BYTE, rows.constBits());
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();
}
