#include "game/contactimpact.h"

#include "geometry/plane.h"
#include "geometry/vector.h"
#include "objects/ball.h"

ContactImpact ContactImpact::ofPair(const Ball& ball, const Ball& other)
{
    ContactImpact impact;
    impact.ballPair = true;
    const Vector axis(ball.getPosition(), other.getPosition());
    const float distance = axis.length();
    if (distance == 0.0f) {
        // Coincident centres give no line of centres and no speed along it.
        impact.point = ball.getPosition();
        return impact;
    }
    const Vector towardOther = axis * (1.0f / distance);
    impact.point = ball.getPosition() + towardOther * ball.getRadius();
    impact.normalSpeed = (ball.getVelocity() - other.getVelocity()).dot(towardOther);
    return impact;
}

ContactImpact ContactImpact::ofWall(const Ball& ball, const Plane& wall)
{
    ContactImpact impact;
    const float length = wall.getNormalLength();
    if (length == 0.0f) {
        impact.point = ball.getPosition();
        return impact;
    }
    const Vector unitNormal = wall.getNormal() * (1.0f / length);
    const float distance = wall.distance(ball);
    // The foot of the perpendicular from the centre; the wall's side the
    // ball stands on decides which way is into it.
    impact.point = ball.getPosition() + unitNormal * (-distance);
    const float outward = ball.getVelocity().dot(unitNormal);
    impact.normalSpeed = distance < 0.0f ? outward : -outward;
    return impact;
}
