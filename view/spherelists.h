#pragma once

// The balls' spheres compiled into a display list the first time a GL
// context draws one of a given size, and replayed from it afterwards: the
// vertices and normals that Ball::drawSphere gives GL, without recomputing
// them every frame. Display lists belong to the context that made them, so
// each context gets its own; the lists of a context that has gone are
// forgotten.
class SphereLists {
public:
    // Makes every ball draw its sphere through draw(). The scene's set-up
    // calls it for each context it prepares.
    static void install();
    // Draws the sphere in the current context, from its list. Without a
    // current context of the toolkit's it draws straight through GLU.
    static void draw(double radius, int slices, int stacks);
};
