#pragma once

#include <exception>

class Ball;

// Thrown by the ball-box contact test when the ball's centre lies inside the
// box. `ball` is the very ball that was tested (an element of the game's
// list), valid until that list next changes.
class insideCuboidException : public std::exception {
public:
    explicit insideCuboidException(Ball* ball) : ball(ball) {}

    Ball* ball;
};
