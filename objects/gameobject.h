#pragma once

class Point;

// Everything drawn on the table: balls, cuboids and the cue.
class GameObject {
public:
    GameObject() = default;
    GameObject(const GameObject&) = default;
    GameObject& operator=(const GameObject&) = default;

    // Draws the object with OpenGL under the view's camera and lights.
    virtual void draw() const = 0;
    // Whether the object lies under a picked point of the table. No object
    // can be picked: every one answers false.
    virtual bool isPickedAt(const Point& point) const;
    virtual ~GameObject();
};
