#pragma once

// Table types and comparisons of points and vectors for every test.
// `exactly` compares the float values with == (QCOMPARE on floats is fuzzy):
// +0 and -0 count as equal and a NaN equals nothing, so it is not a bit for
// bit comparison. `within` allows a stated tolerance for computed results.

#include "geometry/point.h"
#include "geometry/vector.h"

#include <QByteArray>
#include <QMetaType>

#include <cmath>

Q_DECLARE_METATYPE(Point)
Q_DECLARE_METATYPE(Vector)

inline bool exactly(const Point& a, const Point& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

inline bool exactly(const Vector& a, const Vector& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

inline bool within(float a, float b, float tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

inline bool within(const Point& a, const Point& b, float tolerance)
{
    return within(a.x, b.x, tolerance) && within(a.y, b.y, tolerance) &&
           within(a.z, b.z, tolerance);
}

inline bool within(const Vector& a, const Vector& b, float tolerance)
{
    return within(a.x, b.x, tolerance) && within(a.y, b.y, tolerance) &&
           within(a.z, b.z, tolerance);
}

// "(x, y, z)" with every digit a float holds, for failure messages.
template <typename Triple> QByteArray describe(const Triple& t)
{
    return "(" + QByteArray::number(t.x, 'g', 9) + ", " + QByteArray::number(t.y, 'g', 9) + ", " +
           QByteArray::number(t.z, 'g', 9) + ")";
}

#define VERIFY_EXACT(actual, expected)                                                             \
    QVERIFY2(exactly(actual, expected),                                                            \
             (describe(actual) + " is not exactly " + describe(expected)).constData())

#define VERIFY_WITHIN(actual, expected, tolerance)                                                 \
    QVERIFY2(within(actual, expected, tolerance),                                                  \
             (describe(actual) + " is not within " + QByteArray::number(tolerance) + " of " +      \
              describe(expected))                                                                  \
                 .constData())
