#pragma once

#include "geometry/point.h"

#include <vector>

class Ball;
class Cuboid;

// Where a white ball that left the table is put back: its spot, or the
// first free point along the spot's line of the table (y = 0), searched in
// steps of 0.1 cm, first towards the -x cushion and then towards +x. A
// white ball put on top of a resting ball would be fused with it: no shot
// could separate the two.
class WhiteSpot {
public:
    // The search step along x, cm.
    static constexpr float step = 0.1f;

    // The centre for `white` (a ball built on its spot) among `balls` and
    // `cuboids`; the spot itself when no candidate is free.
    static Point find(const Ball& white, const std::vector<Ball>& balls,
                      const std::vector<Cuboid>& cuboids);

    // No ball overlaps the white ball centred at `centre` (the centres are
    // at least the sum of the radii apart), and the centre is at least the
    // white's radius in front of some wall of every cuboid.
    static bool isFree(const Point& centre, const Ball& white, const std::vector<Ball>& balls,
                       const std::vector<Cuboid>& cuboids);
};
