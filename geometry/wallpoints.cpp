/*
 * Holds four corners by value and tests the index apart from the assertion, so a bad one never
 * reaches the array.
 */
#include "geometry/wallpoints.h"

#include "geometry/assertion.h"

#include <stdexcept>

WallPoints::WallPoints(const Point& c0, const Point& c1, const Point& c2, const Point& c3)
    : corners{c0, c1, c2, c3}
{
}

Point WallPoints::operator[](int index) const
{
    KESTRUNE_ASSERT(index >= 0 && index < 4, "index >= 0 && index < 4");
    if (index < 0 || index >= 4) {
        throw std::out_of_range("Wall point index out of bounds");
    }
    return corners[index];
}
