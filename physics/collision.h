#pragma once

#include "geometry/plane.h"

class Ball;

// One contact found during a sub-step: a ball against another ball, or
// against a plane carried in the record itself. `time` is in sub-steps,
// 0 now and -1 the start of the latest sub-step.
class Collision {
public:
    Collision() = default;
    // A wall contact; `other` designates this record's own plane.
    Collision(Ball* ball, const Plane& plane, float time);
    // A ball-ball contact; the plane stays null.
    Collision(Ball* ball, Ball* other, float time);
    // Copies re-point `other` at their own plane for a wall contact.
    Collision(const Collision& source);
    Collision& operator=(const Collision& source);

    // The plane is the null plane: no wall contact.
    bool isNull() const;
    float getTime() const { return time; }
    Ball* getBall() const { return ball; }
    const void* getOther() const { return other; }
    const Plane& getPlane() const { return plane; }
    bool isWallContact() const { return other == &plane; }

    // Gives the ball (and, for a ball-ball contact, the other ball) its
    // velocity after the impact. The balls must stand at the moment of
    // contact.
    void respond();

private:
    void respondToWall();
    // The ball's velocity after the wall contact, before it is held to the
    // table plane.
    Vector velocityOffWall() const;
    void respondToBall(Ball& otherBall);

    Ball* ball = nullptr;
    void* other = nullptr;
    Plane plane;
    float time = 0.0f;
};
