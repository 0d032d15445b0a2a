#pragma once

#include "view/pixelcentrecull.h"

#include <QOpenGLContext>

#include <memory>
#include <vector>

// The triangles that GL itself makes of a ball's sphere (Ball::drawSphere),
// recorded once through transform feedback in a context: the positions and
// normals GLU gave, bit for bit, and each triangle's corners in the order
// GL rasterizes them. Drawn from a vertex buffer in that order, any subset
// of them gives the fragments those triangles give in the sphere; the
// culling leaves out the triangles that give none. The buffer belongs to the
// context and goes with it.
class SphereMesh {
public:
    // Records the sphere in the current context; null where GL cannot
    // (no transform feedback, no shaders).
    static std::unique_ptr<SphereMesh> record(double radius, int slices, int stacks);

    // Draws the triangles whose vertex indices `indices` lists (three per
    // triangle) under the present matrices and colour.
    void draw(const std::vector<unsigned>& indices) const;

    const PixelCentreCull& culling() const { return cull; }
    // Every triangle's vertex indices, in GL's order.
    const std::vector<unsigned>& allTriangles() const { return triangles; }

    // What the recording gives: per vertex x, y, z and the normal, and
    // three vertex indices per triangle, vertices shared where position and
    // normal are the same bits.
    struct Recording {
        std::vector<float> vertices;
        std::vector<unsigned> triangles;
    };
    static Recording recordTriangles(double radius, int slices, int stacks);

private:
    SphereMesh(unsigned buffer, Recording recording);

    unsigned buffer;
    std::vector<unsigned> triangles;
    PixelCentreCull cull;
};
