#pragma once

class Ball;

// Whether two balls overlap more than a rack's touching balls do: their
// centres are closer than the sum of their radii less a hundredth of a cm.
class BallOverlap {
public:
    static constexpr float tolerance = 0.01f;

    static bool between(const Ball& first, const Ball& second);
};
