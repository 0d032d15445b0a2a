#pragma once

#include "geometry/point.h"

// The four corners of a wall: p, p + edge1, p + edge1 + edge2, p + edge2.
class WallPoints {
public:
    WallPoints(const Point& c0, const Point& c1, const Point& c2, const Point& c3);

    // Corner `index`, 0 to 3. Any other index is a programming error: it is
    // asserted, and where the assertion does not stop the program,
    // std::out_of_range("Wall point index out of bounds") is thrown.
    Point operator[](int index) const;

private:
    Point corners[4];
};
