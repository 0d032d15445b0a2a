#include "physics/collision.h"

#include "objects/ball.h"

namespace {

// Share of the speed a ball keeps when it bounces off a wall.
constexpr double wallRestitution = 0.8;
// Share of the speed both balls keep after an ordinary ball-ball impact, and
// the raised factor of an impact between a resting ball and a ball that was
// at rest before its latest change of velocity.
constexpr float ballRestitution = 0.9f;
constexpr float raisedRestitution = 1.1f;
// The pair counts as standing at the same distance at the start of the
// sub-step as now when the two distances differ by less than this share.
constexpr double sameDistanceLow = 0.98;
constexpr double sameDistanceHigh = 1.02;

Vector mirrored(const Vector& v, const Vector& unitNormal)
{
    return v - unitNormal * (v.dot(unitNormal) * 2.0f);
}

bool atRestBeforeImpact(const Ball& a, const Ball& b)
{
    return (a.getVelocity().isNull() && b.isPreviousVelocityNull()) ||
           (a.isPreviousVelocityNull() && b.getVelocity().isNull());
}

bool sameDistanceAsAtStepStart(const Ball& a, const Ball& b)
{
    const double now = a.distanceTo(b);
    const double atStart = Vector(a.getStepStartPosition(), b.getStepStartPosition()).length();
    return now * sameDistanceLow < atStart && atStart < now * sameDistanceHigh;
}

} // namespace

Collision::Collision(Ball* ball, const Plane& plane, float time)
    : ball(ball), other(&this->plane), plane(plane), time(time)
{
}

Collision::Collision(Ball* ball, Ball* other, float time) : ball(ball), other(other), time(time) {}

Collision::Collision(const Collision& source)
    : ball(source.ball), other(source.isWallContact() ? &plane : source.other), plane(source.plane),
      time(source.time)
{
}

Collision& Collision::operator=(const Collision& source)
{
    if (this != &source) {
        ball = source.ball;
        other = source.isWallContact() ? &plane : source.other;
        plane = source.plane;
        time = source.time;
    }
    return *this;
}

bool Collision::isNull() const
{
    return plane.isNull();
}

void Collision::respond()
{
    if (isWallContact()) {
        respondToWall();
    } else {
        respondToBall(*static_cast<Ball*>(other));
    }
}

void Collision::respondToWall()
{
    // The table has no gravity: a vertical part would carry the ball into
    // the bed or into the air for good. The ball keeps the part of its new
    // velocity in the table plane, at that part's own speed; +0 and never
    // -0, so that the bits stay those of a ball that never left the plane.
    Vector next = velocityOffWall();
    next.z = 0.0f;
    ball->setVelocity(next);
}

Vector Collision::velocityOffWall() const
{
    const Point centre = ball->getPosition();
    const Vector velocity = ball->getVelocity();
    const Vector normal = plane.getNormal();
    const float dist = plane.distance(*ball);
    // The centre mirrored in the plane, and where the motion meets it.
    const Point x1 = centre + (-normal * 2.0f) * dist;
    const Point p = plane.intersect(centre, velocity);
    const Vector outgoing = p - x1;
    if (dist == 0.0f || outgoing.length() == 0.0f) {
        // The centre lies on the plane, or so near it that the mirror point
        // and the meeting point differ by less than a float length tells
        // from 0 (1e-30 cm, say): they give no direction. Mirror the
        // velocity itself. The test takes the very length that k divides by.
        return mirrored(velocity, normal) * static_cast<float>(wallRestitution);
    }
    const float k = static_cast<float>(static_cast<double>(velocity.length()) * wallRestitution /
                                       outgoing.length());
    if (velocity.length() == 0.0f) {
        // A velocity too small for its float length, such as (0, 0, -2^-149)
        // cm per sub-step, can meet the plane so far away that the meeting
        // point overflows to infinity and NaN. Its new speed, 0.8 of 0, is 0
        // wherever that point lies.
        return Vector();
    }
    return outgoing * k;
}

void Collision::respondToBall(Ball& otherBall)
{
    Ball& a = *ball;
    Ball& b = otherBall;
    // Balls of different radii meet along a leaning line of centres. With
    // no gravity its vertical part would drive the smaller ball into the
    // bed and lift the larger one into the air for good: the balls push
    // each other along the line's part in the table plane only.
    Vector connectingAxis = a.getPosition() - b.getPosition();
    connectingAxis.z = 0.0f;
    float axisLength = connectingAxis.length();
    if (axisLength == 0.0f) {
        // Moving back to the moment of contact can put both centres on one
        // vertical, or so close to it (every component at most 2^-75 cm)
        // that the float length of their difference in the table plane is
        // 0: the line of centres has no direction then. They met along
        // their relative motion in that plane, from B towards A; two balls
        // without one keep their velocities. The test takes the very length
        // that normalising divides by.
        connectingAxis = b.getVelocity() - a.getVelocity();
        connectingAxis.z = 0.0f;
        axisLength = connectingAxis.length();
        if (axisLength == 0.0f) {
            return;
        }
    }
    connectingAxis /= axisLength;
    const Vector U1x = connectingAxis * connectingAxis.dot(a.getVelocity());
    const Vector U1y = a.getVelocity() - U1x;
    const Vector U2x = (-connectingAxis) * (-connectingAxis).dot(b.getVelocity());
    const Vector U2y = b.getVelocity() - U2x;

    const float mA = a.getWeight();
    const float mB = b.getWeight();
    Vector V1x = U2x;
    Vector V2x = U1x;
    if (mA != mB) {
        // One-dimensional elastic impact along the axis.
        const float M = mA + mB;
        V1x = (U1x * mA + U2x * mB - (U1x - U2x) * mB) / M;
        V2x = (U1x * mA + U2x * mB - (U2x - U1x) * mA) / M;
    }
    const Vector V1 = V1x + U1y;
    const Vector V2 = V2x + U2y;

    float f = ballRestitution;
    if (atRestBeforeImpact(a, b) && sameDistanceAsAtStepStart(a, b)) {
        f = raisedRestitution;
    }
    // Both stay in the table plane, as their axis does. Each velocity is
    // set once, so that each ball's previous velocity stays the one it had
    // before the impact: the raised factor reads it.
    Vector nextA = V1 * f;
    Vector nextB = V2 * f;
    nextA.z = 0.0f;
    nextB.z = 0.0f;
    a.setVelocity(nextA);
    b.setVelocity(nextB);
}
