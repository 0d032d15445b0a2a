/*
 * Draws a plane's rectangular face as one GL polygon, with the corners derived from the plane's
 * point and the two edges at each call.
 */
#include "geometry/wall.h"

#include "geometry/glcolor.h"

#include <GL/gl.h>

Wall::Wall(const Point& p, const Vector& edge1, const Vector& edge2, const QColor& color)
    : Plane(p, edge1, edge2), edge1(edge1), edge2(edge2), color(color)
{
}

WallPoints Wall::getPoints() const
{
    // Walks round the outline; swapping the last two corners would make the polygon cross itself.
    return WallPoints(point, point + edge1, (point + edge1) + edge2, point + edge2);
}

void Wall::draw() const
{
    setGlColor(color);
    glBegin(GL_POLYGON);
    glNormal3f(normal.x, normal.y, normal.z);
    const WallPoints corners = getPoints();
    for (int i = 0; i < 4; ++i) {
        const Point corner = corners[i];
        glVertex3f(corner.x, corner.y, corner.z);
    }
    glEnd();
}
