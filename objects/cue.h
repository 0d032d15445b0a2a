#pragma once

#include "geometry/point.h"
#include "geometry/vector.h"
#include "objects/gameobject.h"

// The aiming stick behind the white ball. `direction` is the aim; its
// length is the stroke strength, the white ball's speed in cm per sub-step
// when the shot is taken.
class Cue : public GameObject {
public:
    // The drawn line, from the tip behind the aiming point to the raised butt.
    struct Segment {
        Point tip;
        Point butt;
    };

    Cue();
    ~Cue() override;

    void setPosition(const Point& point) { position = point; }
    void setDirection(const Vector& vector) { direction = vector; }
    Point getPosition() const { return position; }
    Vector getDirection() const { return direction; }

    // The end points that draw() connects; they depend on the direction's
    // orientation only, not on its length.
    Segment segment() const;
    void draw() const override;

private:
    Point position;
    Vector direction;
};
