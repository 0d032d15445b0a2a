#pragma once

// How the view draws the balls' spheres: each size compiled into a display
// list the first time a GL context draws it, and, where the context allows,
// recorded as GL's own triangles (SphereMesh) so that a small ball is drawn
// with only the few triangles that hold a pixel centre (PixelCentreCull):
// the same pixels as Ball::drawSphere, without the hundreds of triangles
// that give no fragment. Lists and meshes belong to the context that made
// them, so each context gets its own; those of a context that has gone are
// forgotten.
class SphereLists {
public:
    // Makes every ball draw its sphere through draw(). The scene's set-up
    // calls it for each context it prepares.
    static void install();
    // Draws the sphere in the current context under the present matrices:
    // its covering triangles, or its whole list where they cannot be told
    // (near the eye, multisampling, polygons not filled). Without a current
    // context of the toolkit's it draws straight through GLU.
    static void draw(double radius, int slices, int stacks);
    // A frame begins in the current context: the cullings of balls that
    // the frame before did not draw again are forgotten. A ball that stays
    // where it was under the same camera reuses its culling.
    static void beginFrame();
};
