#pragma once

#include <QRect>

class Game;
class Point;
class Vector;

// The GL state, camera and viewport of the game's scene, shared by the
// window's view and the offscreen renderer so that both draw the same
// picture. Every function acts on the current context.
class SceneSetup {
public:
    // The scene is laid out for a view of this size, pixels; other sizes
    // keep its aspect ratio at their full height.
    static constexpr int layoutWidth = 694;
    static constexpr int layoutHeight = 559;

    // Lighting, fog, material, depth test and the top-view camera; the
    // clear colour black; the balls' spheres drawn from display lists.
    static void initialise();
    // The look-at goes onto the projection matrix; the model-view matrix
    // stays the identity. Table coordinates, cm.
    static void placeCamera(const Point& eye, const Point& center, const Vector& up);
    // The top view, Game::topCamera.
    static void placeTopCamera();

    // The viewport for a drawing surface of width x height device pixels:
    // the height kept, the width made layoutWidth:layoutHeight of it and
    // centred, with integer division truncating toward zero (x is negative
    // on a narrow surface).
    static QRect viewportFor(int width, int height);
    static void applyViewport(int width, int height);

    // Clears the surface and draws the game's objects.
    static void drawFrame(const Game& game);
};
