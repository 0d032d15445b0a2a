#pragma once

#include <string>

class Point;
class Vector;

// What the game needs of the window it is shown in. The GL view implements
// it; tests and tools plug in their own. Every operation does nothing by
// default, so a plain GameView is a view that shows nothing and has no
// timer: a view overrides only what it shows or keeps.
class GameView {
public:
    virtual ~GameView() = default;

    // Shown in the player label.
    virtual void setStatusText(const std::string& text) { static_cast<void>(text); }
    virtual void startAnimationTimer(int milliseconds) { static_cast<void>(milliseconds); }
    virtual void stopAnimationTimer() {}
    // Places the camera: eye and centre in table coordinates, cm.
    virtual void setCamera(const Point& eye, const Point& center, const Vector& up)
    {
        static_cast<void>(eye);
        static_cast<void>(center);
        static_cast<void>(up);
    }
    // Repaints at once.
    virtual void updateGL() {}
    // The background colour of the scene, components 0 to 1.
    virtual void setClearColor(float red, float green, float blue, float alpha)
    {
        static_cast<void>(red);
        static_cast<void>(green);
        static_cast<void>(blue);
        static_cast<void>(alpha);
    }
};
