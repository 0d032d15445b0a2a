#include "view/aimguide.h"

#include "game/aimprediction.h"
#include "game/game.h"
#include "game/wholeshot.h"
#include "geometry/angles.h"
#include "geometry/point.h"
#include "geometry/vector.h"
#include "view/overlayimage.h"

#include <QFont>
#include <QPainter>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int ghostSegments = 48;
// Half the length of the arms of the cross that marks a drop, cm.
constexpr float dropMarkSize = 2.0f;
// The ring where a ball of the whole shot rests: this share of its radius,
// and this many segments.
constexpr float restMarkShare = 0.6f;
constexpr int ringSegments = 24;

void vertex(const Point& p)
{
    glVertex3f(p.x, p.y, p.z);
}

// The eye of the present camera, in table coordinates: the look-at is on
// the projection matrix and the model-view matrix is the identity, so the
// eye is the point that the projection's x, y and w rows all send to 0.
bool cameraEye(double eye[3])
{
    GLdouble m[16];
    glGetDoublev(GL_PROJECTION_MATRIX, m);
    // Rows 0, 1 and 3 of the column-major matrix: a x = -b.
    const int rows[3] = {0, 1, 3};
    double a[3][3];
    double b[3];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            a[r][c] = m[c * 4 + rows[r]];
        }
        b[r] = -m[12 + rows[r]];
    }
    const auto determinant = [](const double k[3][3]) {
        return k[0][0] * (k[1][1] * k[2][2] - k[1][2] * k[2][1]) -
               k[0][1] * (k[1][0] * k[2][2] - k[1][2] * k[2][0]) +
               k[0][2] * (k[1][0] * k[2][1] - k[1][1] * k[2][0]);
    };
    const double whole = determinant(a);
    if (whole == 0.0) {
        return false;
    }
    // Cramer's rule.
    for (int c = 0; c < 3; ++c) {
        double k[3][3];
        for (int r = 0; r < 3; ++r) {
            for (int j = 0; j < 3; ++j) {
                k[r][j] = j == c ? b[r] : a[r][j];
            }
        }
        eye[c] = determinant(k) / whole;
    }
    return true;
}

void strip(const std::vector<Point>& centres)
{
    glBegin(GL_LINE_STRIP);
    for (const Point& centre : centres) {
        vertex(centre);
    }
    glEnd();
}

void cross(const Point& at)
{
    glBegin(GL_LINES);
    glVertex3f(at.x - dropMarkSize, at.y - dropMarkSize, at.z);
    glVertex3f(at.x + dropMarkSize, at.y + dropMarkSize, at.z);
    glVertex3f(at.x - dropMarkSize, at.y + dropMarkSize, at.z);
    glVertex3f(at.x + dropMarkSize, at.y - dropMarkSize, at.z);
    glEnd();
}

// A circle of `radius` cm about `at`, in the plane of the table.
void ring(const Point& at, float radius)
{
    glBegin(GL_LINE_LOOP);
    for (int s = 0; s < ringSegments; ++s) {
        const double angle = 2.0 * angles::pi * s / ringSegments;
        glVertex3d(at.x + radius * std::cos(angle), at.y + radius * std::sin(angle), at.z);
    }
    glEnd();
}

void polyline(const AimPrediction::Path& path)
{
    if (path.centres.empty()) {
        return;
    }
    strip(path.centres);
    if (path.dropped) {
        cross(path.centres.back());
    }
}

// Unlit and without fog, so that lines keep their colour; undone by
// glPopAttrib.
void pushLineState()
{
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glLineWidth(1.0f);
}

} // namespace

void AimGuide::drawGhost(const Point& centre, float radius)
{
    double eye[3];
    if (!cameraEye(eye)) {
        return;
    }
    // The outline of a sphere seen from the eye is the circle where the
    // lines from the eye touch it: in the plane across the line of sight,
    // r^2 / d^2 of the way from the centre towards the eye, with radius
    // r sqrt(1 - r^2 / d^2). All in double, cm.
    const double middle[3] = {centre.x, centre.y, centre.z};
    const double toEye[3] = {eye[0] - middle[0], eye[1] - middle[1], eye[2] - middle[2]};
    const double d2 = toEye[0] * toEye[0] + toEye[1] * toEye[1] + toEye[2] * toEye[2];
    const double r2 = double(radius) * double(radius);
    if (d2 <= r2) {
        return;
    }
    const double share = r2 / d2;
    const double circleRadius = double(radius) * std::sqrt(1.0 - share);
    const double d = std::sqrt(d2);
    const double axis[3] = {toEye[0] / d, toEye[1] / d, toEye[2] / d};
    // Two unit vectors across the axis: one from the axis and whichever
    // table axis lies least along it, the other their cross product.
    double u[3] = {0.0, 0.0, 0.0};
    u[std::fabs(axis[2]) < 0.9 ? 2 : 0] = 1.0;
    const double along = u[0] * axis[0] + u[1] * axis[1] + u[2] * axis[2];
    for (int k = 0; k < 3; ++k) {
        u[k] -= along * axis[k];
    }
    const double uLength = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    for (double& component : u) {
        component /= uLength;
    }
    const double w[3] = {axis[1] * u[2] - axis[2] * u[1], axis[2] * u[0] - axis[0] * u[2],
                         axis[0] * u[1] - axis[1] * u[0]};
    glBegin(GL_LINE_LOOP);
    for (int s = 0; s < ghostSegments; ++s) {
        const double angle = 2.0 * angles::pi * s / ghostSegments;
        const double c = std::cos(angle) * circleRadius;
        const double n = std::sin(angle) * circleRadius;
        double p[3];
        double toEyeFromP[3];
        for (int k = 0; k < 3; ++k) {
            p[k] = middle[k] + toEye[k] * share + u[k] * c + w[k] * n;
            toEyeFromP[k] = eye[k] - p[k];
        }
        // Drawn one radius nearer the eye along the same line of sight, so
        // that it shows the same on the screen but in front of the ball's
        // own surface, which would otherwise hide it at half its pixels.
        const double step = double(radius) / std::sqrt(toEyeFromP[0] * toEyeFromP[0] +
                                                       toEyeFromP[1] * toEyeFromP[1] +
                                                       toEyeFromP[2] * toEyeFromP[2]);
        glVertex3d(p[0] + toEyeFromP[0] * step, p[1] + toEyeFromP[1] * step,
                   p[2] + toEyeFromP[2] * step);
    }
    glEnd();
}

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
    pushLineState();
    glColor3ub(GLubyte(qRed(colour)), GLubyte(qGreen(colour)), GLubyte(qBlue(colour)));

    // The white ball's way to its first contact, or to where it rests or
    // drops without one.
    AimPrediction::Path toContact;
    toContact.centres = {prediction.whiteStart, prediction.whiteAtContact};
    toContact.dropped = prediction.whitePocketed;
    polyline(toContact);
    drawGhost(prediction.whiteAtContact, prediction.whiteRadius);
    polyline(prediction.otherPath);
    polyline(prediction.whitePath);
    glPopAttrib();
}

void AimGuide::drawWholeShot(const Game& game, const QRect& viewport, qreal pixelRatio)
{
    const WholeShot shot = WholeShot::of(game);
    if (!shot.valid) {
        return;
    }
    drawPaths(shot);
    drawStrength(game.strokeStrength(), viewport, pixelRatio);
}

void AimGuide::drawPaths(const WholeShot& shot)
{
    pushLineState();
    for (const WholeShot::Path& path : shot.paths) {
        const QColor shade = shadeOf(path.colour);
        glColor3ub(GLubyte(shade.red()), GLubyte(shade.green()), GLubyte(shade.blue()));
        strip(path.centres);
        if (path.end == WholeShot::End::Drops) {
            cross(path.centres.back());
        } else if (path.end == WholeShot::End::Rests) {
            ring(path.centres.back(), path.radius * restMarkShare);
        }
    }
    glPopAttrib();
}

QColor AimGuide::shadeOf(const QColor& colour)
{
    const int brightest = std::max({colour.red(), colour.green(), colour.blue()});
    if (brightest == 0) {
        return QColor(160, 160, 160);
    }
    const auto scaled = [brightest](int component) { return component * 255 / brightest; };
    return QColor(scaled(colour.red()), scaled(colour.green()), scaled(colour.blue()));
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
