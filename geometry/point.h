#pragma once

#include "geometry/vector.h"

// A position in the table frame, in centimetres (single precision).
// Points and vectors never convert into each other implicitly: the only
// crossings are point + vector, point - point and Vector(from, to).
class Point {
public:
    Point() = default;
    Point(float x, float y, float z) : x(x), y(y), z(z) {}

    Point operator+(const Vector& v) const { return Point(x + v.x, y + v.y, z + v.z); }
    // The vector that leads from `q` to this point.
    Vector operator-(const Point& q) const { return Vector(x - q.x, y - q.y, z - q.z); }

    // Exact comparison, no tolerance; a NaN component never compares equal.
    bool operator==(const Point& q) const { return x == q.x && y == q.y && z == q.z; }
    bool operator!=(const Point& q) const { return !(*this == q); }

    float getX() const { return x; }
    float getY() const { return y; }
    float getZ() const { return z; }

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

inline Vector::Vector(const Point& from, const Point& to)
    : x(to.x - from.x), y(to.y - from.y), z(to.z - from.z)
{
}
