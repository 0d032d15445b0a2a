#pragma once

#include <string>

class Point;
class Vector;

// What the game needs of the window it is shown in. The GL view implements
// it; tests and tools plug in their own.
class GameView {
public:
    virtual ~GameView() = default;

    // Shown in the player label.
    virtual void setStatusText(const std::string& text) = 0;
    virtual void startAnimationTimer(int milliseconds) = 0;
    virtual void stopAnimationTimer() = 0;
    // Places the camera: eye and centre in table coordinates, cm.
    virtual void setCamera(const Point& eye, const Point& center, const Vector& up) = 0;
    // Repaints at once.
    virtual void updateGL() = 0;
    // The background colour of the scene, components 0 to 1.
    virtual void setClearColor(float red, float green, float blue, float alpha) = 0;
};
