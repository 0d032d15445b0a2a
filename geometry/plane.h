#pragma once

#include "geometry/point.h"
#include "geometry/vector.h"

class Ball;

// An oriented plane normal . x + offset = 0 with a unit normal; the positive
// side is the one the normal points to. The default plane, with a zero
// normal and zero offset, is the null plane: contact records use it to say
// "no wall".
class Plane {
public:
    Plane() = default;
    // Through `p` with the normal u x v, normalised.
    Plane(const Point& p, const Vector& u, const Vector& v);
    // Through `p` with the normal n, normalised.
    Plane(const Point& p, const Vector& n);

    float getOffset() const { return offset; }
    Point getPoint() const { return point; }
    Vector getNormal() const { return normal; }
    float getNormalX() const { return normal.x; }
    float getNormalY() const { return normal.y; }
    float getNormalZ() const { return normal.z; }
    float getNormalLength() const { return normalLength; }

    // Signed distance of the ball's centre, cm; positive on the normal's side.
    float distance(const Ball& ball) const;
    // Signed distance of a point, cm. The normal is unit length only up to
    // rounding, so the value is divided by the normal's length as it was
    // computed when the plane was made.
    float distance(const Point& p) const
    {
        const float scaled = normal.x * p.x + normal.y * p.y + normal.z * p.z + offset;
        // A division by exactly 1 gives the dividend itself; most normals
        // come out of normalisation exactly unit length.
        return normalLength == 1.0f ? scaled : scaled / normalLength;
    }
    // Where the line through `p` along `dir` meets the plane; `p` itself when
    // the line is parallel to the plane (or `dir` is zero).
    Point intersect(const Point& p, const Vector& dir) const;
    // Zero normal and zero offset; the point is not examined.
    bool isNull() const;

protected:
    float offset = 0.0f;
    Point point;
    Vector normal;
    // normal.length(), kept: the normal never changes after construction.
    // The null plane keeps 0 (its distances are NaN, as they were).
    float normalLength = 0.0f;
};
