#pragma once

#include "geometry/plane.h"
#include "geometry/wallpoints.h"

#include <QColor>

// One rectangular face of a cuboid: the plane through its corner p with the
// normal edge1 x edge2 (normalised), its two edges and its colour.
class Wall : public Plane {
public:
    // Null plane, zero edges, the default (invalid) colour.
    Wall() = default;
    Wall(const Point& p, const Vector& edge1, const Vector& edge2, const QColor& color);

    Vector getEdge1() const { return edge1; }
    Vector getEdge2() const { return edge2; }
    QColor getColor() const { return color; }

    // Corners 0 to 3 in drawing order.
    WallPoints getPoints() const;

    // One GL polygon in the wall's colour with the wall's normal.
    void draw() const;

private:
    Vector edge1;
    Vector edge2;
    QColor color;
};
