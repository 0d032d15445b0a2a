#pragma once

#include "geometry/singlemath.h"

#include <cstdint>

class Point;

// A direction, displacement, velocity or normal (single precision).
// Velocities are displacements per simulation sub-step, in centimetres.
// The one-line operations live here so that the simulation's inner loops
// inline them.
class Vector {
public:
    Vector() = default;
    Vector(float x, float y, float z) : x(x), y(y), z(z) {}
    // The vector that leads from `from` to `to`; defined with Point.
    inline Vector(const Point& from, const Point& to);

    Vector operator+(const Vector& v) const { return Vector(x + v.x, y + v.y, z + v.z); }
    Vector operator-(const Vector& v) const { return *this + (-v); }
    Vector operator-() const { return Vector(-x, -y, -z); }
    Vector operator*(float s) const { return Vector(s * x, s * y, s * z); }
    // Multiplies by the single-precision reciprocal 1/s.
    Vector operator/(float s) const
    {
        const float reciprocal = 1.0f / s;
        return *this * reciprocal;
    }

    Vector& operator+=(const Vector& v);
    Vector& operator-=(const Vector& v);
    Vector& operator*=(float s);
    Vector& operator/=(float s);

    float dot(const Vector& v) const { return x * v.x + y * v.y + z * v.z; }
    // Right-handed vector product: (1,0,0) x (0,1,0) = (0,0,1).
    Vector cross(const Vector& v) const
    {
        return Vector(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
    }
    float length() const { return singlemath::sqrt(squaredLength()); }
    // The sum of squares that length() takes the root of, formed the same way.
    float squaredLength() const { return x * x + y * y + z * z; }

    // Divides this vector by its own length. A zero vector gives NaN
    // components: callers pass a non-zero vector.
    Vector& normalize() { return *this /= length(); }
    Vector normalized() const
    {
        Vector copy(*this);
        return copy.normalize();
    }

    // All three components exactly zero (negative zero counts as zero).
    // A float equals zero exactly when its bits other than the sign are
    // all clear, so the three tests become one on the combined bits.
    bool isNull() const
    {
        using singlemath::bitsOf;
        return ((bitsOf(x) | bitsOf(y) | bitsOf(z)) & 0x7fffffffu) == 0u;
    }

    bool operator==(const Vector& v) const { return x == v.x && y == v.y && z == v.z; }
    bool operator!=(const Vector& v) const { return !(*this == v); }

    float getX() const { return x; }
    float getY() const { return y; }
    float getZ() const { return z; }

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

inline Vector& Vector::operator+=(const Vector& v)
{
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
}

inline Vector& Vector::operator-=(const Vector& v)
{
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
}

inline Vector& Vector::operator*=(float s)
{
    x *= s;
    y *= s;
    z *= s;
    return *this;
}

inline Vector& Vector::operator/=(float s)
{
    const float reciprocal = 1.0f / s;
    return *this *= reciprocal;
}
