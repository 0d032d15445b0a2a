#include "view/cornertext.h"

#include "view/aimguide.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// From the visible part's edges, and around the text, points.
constexpr int margin = 8;
constexpr int padding = 6;
constexpr int pointSize = 12;

} // namespace

QImage CornerText::image(const QString& text, qreal pixelRatio)
{
    QFont font;
    font.setPointSize(pointSize);
    const QFontMetrics metrics(font);
    const QSizeF box(metrics.horizontalAdvance(text) + 2 * padding, metrics.height() + 2 * padding);
    QImage picture(
        QSize(int(std::ceil(box.width() * pixelRatio)), int(std::ceil(box.height() * pixelRatio))),
        QImage::Format_ARGB32_Premultiplied);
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
                      qreal pixelRatio)
{
    // GL rows run bottom to top.
    const QImage picture = image(text, pixelRatio).mirrored();
    const int gap = int(std::lround(margin * pixelRatio));
    // The raster position must lie inside the viewport, so the text goes at
    // the corner of the part of it that shows on the surface.
    const int left = std::max(0, -viewport.x()) + gap;
    const int visibleRight = std::min(viewport.width(), surfaceWidth - viewport.x());
    if (gap + picture.height() > viewport.height() || left + picture.width() > visibleRight) {
        return;
    }

    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_TRANSFORM_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // The colours are premultiplied by their alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, viewport.width(), 0.0, viewport.height(), -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glRasterPos2i(left, gap);
    glDrawPixels(picture.width(), picture.height(), GL_BGRA, GL_UNSIGNED_BYTE, picture.constBits());
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();
}
