#include "view/aimguide.h"

#include "game/aimprediction.h"
#include "game/game.h"
#include "geometry/point.h"
#include "geometry/vector.h"
#include "view/overlayimage.h"

#include <QFont>
#include <QPainter>

#include <GL/gl.h>

#include <cmath>

namespace {

// The lines after the contact, cm.
constexpr float directionLength = 20.0f;
constexpr int ghostSegments = 48;

void vertex(const Point& p)
{
    glVertex3f(p.x, p.y, p.z);
}

void ghostOutline(const Point& centre, float radius)
{
    glBegin(GL_LINE_LOOP);
    for (int s = 0; s < ghostSegments; ++s) {
        const double angle = 2.0 * M_PI * s / ghostSegments;
        glVertex3f(centre.x + radius * float(std::cos(angle)),
                   centre.y + radius * float(std::sin(angle)), centre.z);
    }
    glEnd();
}

void directionLine(const Point& from, const Vector& direction)
{
    if (direction.isNull()) {
        return;
    }
    glBegin(GL_LINES);
    vertex(from);
    vertex(from + direction * directionLength);
    glEnd();
}

} // namespace

void AimGuide::draw(const Game& game, const QRect& viewport, qreal pixelRatio)
{
    const AimPrediction prediction = AimPrediction::of(game);
    if (!prediction.valid) {
        return;
    }
    drawLines(prediction);
    drawStrength(game.strokeStrength(), viewport, pixelRatio);
}

void AimGuide::drawLines(const AimPrediction& prediction)
{
    if (!prediction.valid) {
        return;
    }
    // Unlit and without fog, so the lines keep their colour.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glColor3ub(GLubyte(qRed(colour)), GLubyte(qGreen(colour)), GLubyte(qBlue(colour)));
    glLineWidth(1.0f);

    glBegin(GL_LINES);
    vertex(prediction.whiteStart);
    vertex(prediction.whiteAtContact);
    glEnd();
    ghostOutline(prediction.whiteAtContact, prediction.whiteRadius);
    switch (prediction.contact) {
    case AimPrediction::Contact::Ball:
        directionLine(prediction.otherCentre, prediction.otherDirection);
        break;
    case AimPrediction::Contact::Cuboid:
        directionLine(prediction.whiteAtContact, prediction.whiteDirection);
        break;
    case AimPrediction::Contact::None:
        break;
    }
    glPopAttrib();
}

QImage AimGuide::strengthLabel(int strength, qreal pixelRatio)
{
    QFont font;
    font.setPointSize(12);
    const QString text = QStringLiteral("strength %1").arg(strength);
    const QSize size(int(std::ceil(110 * pixelRatio)), int(std::ceil(24 * pixelRatio)));
    QImage label(size, QImage::Format_ARGB32_Premultiplied);
    label.fill(Qt::transparent);
    QPainter painter(&label);
    painter.scale(pixelRatio, pixelRatio);
    painter.fillRect(QRectF(0, 0, 110, 24), QColor(0, 0, 0, 160));
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(colour));
    painter.drawText(QRectF(0, 0, 110, 24), Qt::AlignCenter, text);
    painter.end();
    return label;
}

void AimGuide::drawStrength(int strength, const QRect& viewport, qreal pixelRatio)
{
    const QImage label = strengthLabel(strength, pixelRatio);
    // Only the left edge of the visible part matters for the top left
    // corner; the viewport's own right edge bounds it.
    const int wideEnough = viewport.x() + viewport.width();
    const std::optional<QPoint> lowerLeft = OverlayImage::placeFor(
        label.size(), viewport, wideEnough, OverlayImage::Place::TopLeft, pixelRatio);
    if (lowerLeft) {
        OverlayImage::drawAt(label, viewport, *lowerLeft);
    }
}
