#pragma once

#include "geometry/point.h"
#include "geometry/vector.h"
#include "objects/gameobject.h"

#include <QColor>

// One pool ball. Lengths in cm; a velocity is the displacement of one
// simulation sub-step. Nothing derives from it, so the collision search's
// calls of its virtual isNear are direct and inlined.
class Ball final : public GameObject {
public:
    // Half the playing area, cm: a centre beyond either is off the table.
    static constexpr float halfLength = 116.84f;
    static constexpr float halfWidth = 58.42f;
    // The radius of every ball of the default table, cm; its centre rests
    // this high above the cloth (z = 0).
    static constexpr float standardRadius = 2.86f;
    // Below this speed (cm per sub-step) friction acts twice as strongly,
    // and below the stop speed a ball stops.
    static constexpr float slowSpeed = 0.5f;
    static constexpr float stopSpeed = 0.05f;

    // Ball numbers: 0 white, 1 to 7 solids, 8 black, 9 to 15 stripes. Any
    // other number (a setup file may use one) belongs to no kind.
    static constexpr int whiteNumber = 0;
    static constexpr int firstSolid = 1;
    static constexpr int lastSolid = 7;
    static constexpr int blackNumber = 8;
    static constexpr int firstStripe = 9;
    static constexpr int lastStripe = 15;
    static constexpr bool isWhiteNumber(int id) { return id == whiteNumber; }
    static constexpr bool isSolidNumber(int id) { return id >= firstSolid && id <= lastSolid; }
    static constexpr bool isBlackNumber(int id) { return id == blackNumber; }
    static constexpr bool isStripeNumber(int id) { return id >= firstStripe && id <= lastStripe; }
    // One of the sixteen numbers of a rack, 0 to 15.
    static constexpr bool isRackNumber(int id) { return id >= whiteNumber && id <= lastStripe; }

    Ball(const Point& position, float radius, float weight, const QColor& color, int id);
    Ball(const Ball&) = default;
    Ball& operator=(const Ball&) = default;
    ~Ball() override;

    void draw() const override;
    // Draws a sphere of `radius` cm about the origin of the model-view
    // matrix as gluSphere does: outside orientation, filled, smooth normals.
    static void drawSphere(double radius, int slices, int stacks);
    // The sphere step of draw(): by default drawSphere. A view puts in a way
    // of drawing the same sphere faster in its GL context (display lists);
    // null puts back the default.
    using SphereDrawing = void (*)(double radius, int slices, int stacks);
    static void setSphereDrawing(SphereDrawing drawing);
    // The two balls overlap: the sum of the radii exceeds the distance of the
    // centres (strictly), the distance being Vector::length of the axis.
    virtual bool isNear(const Ball& other) const
    {
        const Vector axis(position, other.position);
        return singlemath::exceedsRoot(radius + other.radius, axis.squaredLength());
    }

    // Same number, same position, same velocity (exact).
    bool operator==(const Ball& other) const;

    Point getPosition() const { return position; }
    Point getPreviousPosition() const { return previousPosition; }
    Point getStepStartPosition() const { return stepStartPosition; }
    Vector getVelocity() const { return velocity; }
    Vector getPreviousVelocity() const { return previousVelocity; }
    float getRadius() const { return radius; }
    float getWeight() const { return weight; }
    QColor getColor() const { return color; }
    int getId() const { return id; }
    bool isMoving() const { return moving; }
    bool isPreviousVelocityNull() const { return previousVelocity.isNull(); }

    void setPosition(const Point& p);
    void setVelocity(const Vector& v);

    // The centre at `time` sub-steps from now (negative: back), moving in a
    // straight line at the present velocity; a contact's `time` takes the
    // balls from the end of a sub-step back to the contact.
    Point centreAt(float time) const { return position + velocity * time; }
    // Advances the centre by `fraction` of the velocity (negative goes back
    // in time), to centreAt(fraction). Only a whole step (exactly 1) records
    // stepStartPosition.
    void move(float fraction)
    {
        if (fraction == 1.0f) {
            stepStartPosition = position;
        }
        previousPosition = position;
        position = centreAt(fraction);
        if (!velocity.isNull()) {
            moving = true;
        }
    }
    // Rolling friction for one sub-step; stops the ball below 0.05 cm/step.
    void damp(float factor);

    float distanceTo(const Ball& other) const;
    // When within the latest sub-step the two balls first touched, in
    // sub-steps: 0 now, -1 the start of the sub-step. A pair that overlapped
    // for the whole sub-step gives -0.97 while its balls approach there,
    // else 0 (no contact).
    float timeOfImpact(const Ball& other) const;
    bool isOffTable() const;
    // A copy moved back by one whole velocity.
    Ball steppedBack() const;

    bool isWhite() const { return isWhiteNumber(id); }
    bool isSolid() const { return isSolidNumber(id); }
    bool isBlack() const { return isBlackNumber(id); }
    bool isStripe() const { return isStripeNumber(id); }

private:
    // What the collision search reads comes first, together.
    Point position;
    Vector velocity;
    float radius;
    bool moving = false;
    float weight;
    Point previousPosition;
    Point stepStartPosition;
    Vector previousVelocity;
    QColor color;
    int id;
};
