#pragma once

// Spheres as gluSphere draws them (outside orientation, filled, smooth
// normals), compiled into a display list the first time a GL context draws
// one of a given size and replayed from it afterwards: the same vertices
// and normals, without recomputing them every frame. Display lists belong
// to the context that made them, so each context gets its own; the lists
// of a context that has gone are forgotten.
class SphereLists {
public:
    // Draws the sphere in the current context, from its list. Without a
    // current context of the toolkit's it draws straight through GLU.
    static void draw(double radius, int slices, int stacks);
    // The same sphere straight through GLU, as the list records it.
    static void drawImmediately(double radius, int slices, int stacks);
};
