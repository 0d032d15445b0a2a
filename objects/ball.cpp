#include "objects/ball.h"

#include "geometry/assertion.h"
#include "geometry/glcolor.h"
#include "geometry/singlemath.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {

// A contact a whole sub-step back or more is reported this far back.
constexpr float earliestContact = -0.97f;
constexpr int sphereSlices = 30;
constexpr int sphereStacks = 30;

Ball::SphereDrawing sphereDrawing = &Ball::drawSphere;

} // namespace

Ball::Ball(const Point& position, float radius, float weight, const QColor& color, int id)
    : position(position), radius(radius), weight(weight), color(color), id(id)
{
}

Ball::~Ball() = default;

bool Ball::operator==(const Ball& other) const
{
    return id == other.id && position == other.position && velocity == other.velocity;
}

void Ball::setPosition(const Point& p)
{
    previousPosition = position;
    position = p;
}

void Ball::setVelocity(const Vector& v)
{
    previousVelocity = velocity;
    velocity = v;
}

void Ball::damp(float factor)
{
    if (velocity.isNull()) {
        // What the rule below does to a ball at rest: a zero speed is below
        // both limits, the damped velocity is zero again, and the ball stops.
        velocity = Vector();
        moving = false;
        return;
    }
    // velocity.length() < slowSpeed, and below stopSpeed, mostly decided
    // without the root.
    if (singlemath::exceedsRoot(slowSpeed, velocity.squaredLength())) {
        const float squared = factor * factor;
        velocity = velocity * squared;
    } else {
        velocity = velocity * factor;
    }
    if (singlemath::exceedsRoot(stopSpeed, velocity.squaredLength())) {
        velocity = Vector();
        moving = false;
    }
}

float Ball::distanceTo(const Ball& other) const
{
    const Vector connectLink(position, other.position);
    return connectLink.length();
}

float Ball::timeOfImpact(const Ball& other) const
{
    // |dp + t dv| = R, that is p t^2 + q t + r = 0, with t in sub-steps.
    const Vector dv = other.velocity - velocity;
    const Vector dp = other.position - position;
    const float sumOfRadii = radius + other.radius;
    const float p = dv.dot(dv);
    const float q = dp.dot(dv) * 2.0f;
    const float r = dp.dot(dp) - sumOfRadii * sumOfRadii;
    if (p == 0.0f) {
        return 0.0f;
    }
    const float discriminant = q * q - 4.0f * p * r;
    KESTRUNE_ASSERT(discriminant >= 0.0f, "q*q - 4*p*r >= 0");
    const float s = singlemath::sqrt(discriminant);
    const float t1 = -singlemath::abs((-q - s) / (2.0f * p));
    const float t2 = -singlemath::abs((-q + s) / (2.0f * p));
    float t = t1;
    if (t1 < t2) {
        t = t2;
    }
    if (t <= -1.0f) {
        // The pair overlapped for the whole sub-step. It counts only while
        // its balls approach at the time the search moves them back to:
        // q + 2 p t is the rate of change of the squared distance of the
        // centres (cm^2 per sub-step) at t. Answering a separating pair
        // would turn it into an approaching one, pass after pass.
        const float rateAtEarliest = q + (2.0f * p) * earliestContact;
        if (!(rateAtEarliest < 0.0f)) {
            return 0.0f;
        }
        t = earliestContact;
    }
    if (t > 0.0f) {
        t = 0.0f;
    }
    KESTRUNE_ASSERT(t >= -1.0f && t <= 0.0f, "t>=-1 && t<=0");
    return t;
}

bool Ball::isOffTable() const
{
    return singlemath::abs(position.x) > halfLength || singlemath::abs(position.y) > halfWidth;
}

Ball Ball::steppedBack() const
{
    Ball copy(*this);
    copy.setPosition(position + (-velocity));
    return copy;
}

void Ball::draw() const
{
    setGlColor(color);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslated(position.x, position.y, position.z);
    sphereDrawing(radius, sphereSlices, sphereStacks);
    glPopMatrix();
}

void Ball::drawSphere(double radius, int slices, int stacks)
{
    GLUquadric* quadric = gluNewQuadric();
    gluQuadricOrientation(quadric, GLU_OUTSIDE);
    gluQuadricDrawStyle(quadric, GLU_FILL);
    gluQuadricNormals(quadric, GLU_SMOOTH);
    gluSphere(quadric, radius, slices, stacks);
    gluDeleteQuadric(quadric);
}

void Ball::setSphereDrawing(SphereDrawing drawing)
{
    sphereDrawing = drawing != nullptr ? drawing : &Ball::drawSphere;
}
