#pragma once

#include "geometry/point.h"

#include <array>
#include <vector>

class Ball;

// The ghost-ball rule for one object ball and one pocket: the white ball
// struck towards the point where it touches the object ball on the line to
// the pocket sends that ball to the pocket. Lengths in cm, headings in
// degrees counter-clockwise from +x.
class PotLine {
public:
    // The points aimed at in the six pockets of the playing area: the four
    // corners, and the middle pockets a little behind the cushions' line,
    // so that a ball arriving at an angle still passes the gap.
    static const std::array<Point, 6>& pockets();

    PotLine(const Ball& white, const Ball& target, const Point& pocket);

    double heading() const { return ghostHeading; }
    // The cosine of the cut: 1 straight, 0 a ball only grazed.
    double cutCosine() const { return cut; }
    // The cut is not too fine to try.
    bool isPossible() const;
    // The white's way to the ghost point plus the object ball's way to the
    // pocket.
    double travel() const { return whiteTravel + targetTravel; }
    // Whether no other ball of `balls` stands in either way.
    bool isClear(const std::vector<Ball>& balls) const;
    // How easy the pot looks, 0 (not at all) to below 1 (straight and
    // short, nothing in the way).
    double ease(const std::vector<Ball>& balls) const;

private:
    const Ball& white;
    const Ball& target;
    Point ghost;
    Point pocket;
    double ghostHeading = 0.0;
    double cut = 0.0;
    double whiteTravel = 0.0;
    double targetTravel = 0.0;
};
