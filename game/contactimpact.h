#pragma once

#include "geometry/point.h"

class Ball;
class Plane;

// Where and how hard a contact meets, taken from the balls standing at the
// moment of contact before the contact changes a velocity. Lengths in cm,
// speeds in cm per sub-step. It is computed only for a listener and from
// copies of what the simulation holds, so it changes nothing there.
class ContactImpact {
public:
    // Balls `ball` and `other` (ballPair), or ball `ball` and cuboid
    // `other`, by list position.
    bool ballPair = false;
    int ball = -1;
    int other = -1;
    // Sub-steps back from the end of the sub-step, as the contact's own.
    float time = 0.0f;
    // Where the surfaces touch.
    Point point;
    // The pair's closing speed along the line of centres, or the ball's
    // speed into the wall; negative when they part.
    float normalSpeed = 0.0f;

    static ContactImpact ofPair(const Ball& ball, const Ball& other);
    static ContactImpact ofWall(const Ball& ball, const Plane& wall);
};
