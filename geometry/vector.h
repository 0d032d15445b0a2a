#pragma once

class Point;

// A direction, displacement, velocity or normal (single precision).
// Velocities are displacements per simulation sub-step, in centimetres.
class Vector {
public:
    Vector() = default;
    Vector(float x, float y, float z);
    // The vector that leads from `from` to `to`.
    Vector(const Point& from, const Point& to);

    Vector operator+(const Vector& v) const;
    Vector operator-(const Vector& v) const;
    Vector operator-() const;
    Vector operator*(float s) const;
    // Multiplies by the single-precision reciprocal 1/s.
    Vector operator/(float s) const;

    Vector& operator+=(const Vector& v);
    Vector& operator-=(const Vector& v);
    Vector& operator*=(float s);
    Vector& operator/=(float s);

    float dot(const Vector& v) const;
    // Right-handed vector product: (1,0,0) x (0,1,0) = (0,0,1).
    Vector cross(const Vector& v) const;
    float length() const;

    // Divides this vector by its own length. A zero vector gives NaN
    // components: callers pass a non-zero vector.
    Vector& normalize();
    Vector normalized() const;

    // All three components exactly zero (negative zero counts as zero).
    bool isNull() const;

    bool operator==(const Vector& v) const;
    bool operator!=(const Vector& v) const { return !(*this == v); }

    float getX() const { return x; }
    float getY() const { return y; }
    float getZ() const { return z; }

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};
