#include "geometry/plane.h"

#include "objects/ball.h"

#include <cmath>

// u and v must not be parallel: their zero cross product would normalise to NaN components.
Plane::Plane(const Point& p, const Vector& u, const Vector& v)
    : point(p), normal(u.cross(v).normalized())
{
    // Makes p satisfy the plane equation: normal (0,0,1) through z = 5 gives offset -5.
    offset = -(normal.x * p.x + normal.y * p.y + normal.z * p.z);
    normalLength = normal.length();
}

Plane::Plane(const Point& p, const Vector& n) : point(p), normal(n.normalized())
{
    offset = -(normal.x * p.x + normal.y * p.y + normal.z * p.z);
    normalLength = normal.length();
}

float Plane::distance(const Ball& ball) const
{
    return distance(ball.getPosition());
}

Point Plane::intersect(const Point& p, const Vector& dir) const
{
    const float denominator = normal.dot(dir);
    if (denominator == 0.0f) {
        return p;
    }
    // The line parameter is formed in double precision, its denominator
    // included, and only the result is rounded to a float.
    const double numerator = static_cast<double>(normal.x) * p.x +
                             static_cast<double>(normal.y) * p.y +
                             static_cast<double>(normal.z) * p.z + offset;
    const double exactDenominator = static_cast<double>(normal.x) * dir.x +
                                    static_cast<double>(normal.y) * dir.y +
                                    static_cast<double>(normal.z) * dir.z;
    const float t = static_cast<float>(-numerator / exactDenominator);
    // A line that meets the plane beyond the float range (its direction
    // parallel to the plane but for a few ulps) would give a point of
    // infinities and NaN; it is taken as parallel. Every point that is
    // finite is the same as without this test.
    if (!std::isfinite(t)) {
        return p;
    }
    return Point(p.x + t * dir.x, p.y + t * dir.y, p.z + t * dir.z);
}

bool Plane::isNull() const
{
    // A zero offset alone is not enough: a plane through the origin has one too.
    return normal.isNull() && offset == 0.0f;
}
