#include "view/whitedrag.h"

#include "game/game.h"
#include "game/whiteplacement.h"

#include <GL/gl.h>

#include <cmath>

bool WhiteDrag::begin(const Game& game)
{
    const Ball* white = game.getWhite();
    if (!white || game.ballsMoving || game.isOver()) {
        return false;
    }
    copy.copy(game);
    carried = white->getPosition();
    active = true;
    return true;
}

void WhiteDrag::moveTo(const Point& centre)
{
    carried = centre;
    WhitePlacement::apply(copy.game(), centre);
}

std::optional<Point> WhiteDrag::pointAt(const QPointF& pointer, const QRect& viewport,
                                        int surfaceHeight, float height)
{
    // The model-view matrix is the identity, so the projection alone sends
    // a table point p = (x, y, height, 1) to clip coordinates c = M p; the
    // pointer fixes c.x / c.w and c.y / c.w, two linear equations in x, y.
    GLdouble m[16];
    glGetDoublev(GL_PROJECTION_MATRIX, m);
    const auto at = [&m](int row, int column) { return m[column * 4 + row]; };
    // The pointer at the centre of its pixel; rows counted from the bottom.
    const double windowX = pointer.x() + 0.5;
    const double windowY = double(surfaceHeight) - (pointer.y() + 0.5);
    const double ndc[2] = {2.0 * (windowX - viewport.x()) / viewport.width() - 1.0,
                           2.0 * (windowY - viewport.y()) / viewport.height() - 1.0};
    double a[2][2];
    double b[2];
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            a[r][c] = at(r, c) - ndc[r] * at(3, c);
        }
        b[r] = -((at(r, 2) - ndc[r] * at(3, 2)) * double(height) + at(r, 3) - ndc[r] * at(3, 3));
    }
    const double determinant = a[0][0] * a[1][1] - a[0][1] * a[1][0];
    if (std::fabs(determinant) < 1e-12) {
        return std::nullopt;
    }
    const double x = (b[0] * a[1][1] - a[0][1] * b[1]) / determinant;
    const double y = (a[0][0] * b[1] - b[0] * a[1][0]) / determinant;
    return Point(float(x), float(y), height);
}
