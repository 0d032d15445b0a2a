/*
 * Single-precision vector arithmetic, in which normalising chains length(), the reciprocal
 * division and the in-place scaling, so rounding in one carries into the next.
 */
#include "geometry/vector.h"

#include "geometry/point.h"
#include "geometry/singlemath.h"

Vector::Vector(float x, float y, float z) : x(x), y(y), z(z) {}

Vector::Vector(const Point& from, const Point& to)
    : x(to.x - from.x), y(to.y - from.y), z(to.z - from.z)
{
}

Vector Vector::operator+(const Vector& v) const
{
    return Vector(x + v.x, y + v.y, z + v.z);
}

Vector Vector::operator-(const Vector& v) const
{
    return *this + (-v);
}

Vector Vector::operator-() const
{
    return Vector(-x, -y, -z);
}

Vector Vector::operator*(float s) const
{
    return Vector(s * x, s * y, s * z);
}

Vector Vector::operator/(float s) const
{
    // One rounded reciprocal scales all three components, so a result can differ in its last bit
    // from dividing each component by s.
    const float reciprocal = 1.0f / s;
    return *this * reciprocal;
}

Vector& Vector::operator+=(const Vector& v)
{
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
}

Vector& Vector::operator-=(const Vector& v)
{
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
}

Vector& Vector::operator*=(float s)
{
    x *= s;
    y *= s;
    z *= s;
    return *this;
}

Vector& Vector::operator/=(float s)
{
    // Rounds the same way as operator/, so both forms of division agree.
    const float reciprocal = 1.0f / s;
    return *this *= reciprocal;
}

float Vector::dot(const Vector& v) const
{
    return x * v.x + y * v.y + z * v.z;
}

Vector Vector::cross(const Vector& v) const
{
    // The operand order decides the sign: swapping the two vectors turns a plane's normal round.
    // Parallel vectors give zero.
    return Vector(y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x);
}

float Vector::length() const
{
    // Components beyond about 1.8e19 overflow this sum to infinity, and normalising such a finite
    // vector then gives zero.
    const float sumOfSquares = x * x + y * y + z * z;
    return singlemath::sqrt(sumOfSquares);
}

Vector& Vector::normalize()
{
    // (3,0,4) has length 5 and becomes about (0.6,0,0.8).
    return *this /= length();
}

Vector Vector::normalized() const
{
    Vector copy(*this);
    return copy.normalize();
}

bool Vector::isNull() const
{
    return x == 0.0f && y == 0.0f && z == 0.0f;
}

bool Vector::operator==(const Vector& v) const
{
    return x == v.x && y == v.y && z == v.z;
}
