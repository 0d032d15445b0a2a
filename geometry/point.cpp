/*
 * Component-wise arithmetic between positions and displacements: (5,0,0) - (2,0,0) is the vector
 * (3,0,0), which added to (2,0,0) leads back.
 */
#include "geometry/point.h"

#include "geometry/vector.h"

Point::Point(float x, float y, float z) : x(x), y(y), z(z) {}

Point Point::operator+(const Vector& v) const
{
    return Point(x + v.x, y + v.y, z + v.z);
}

Vector Point::operator-(const Point& q) const
{
    return Vector(x - q.x, y - q.y, z - q.z);
}

bool Point::operator==(const Point& q) const
{
    return x == q.x && y == q.y && z == q.z;
}
