#pragma once

#include "view/pixelcentrecull.h"

#include <QOpenGLContext>

#include <cstdint>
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
    // Vertex indices as the mesh draws them.
    using Index = std::uint16_t;

    // Records the sphere in the current context; null where GL cannot
    // (no transform feedback, no shaders) or where it has more vertices
    // than an Index counts.
    static std::unique_ptr<SphereMesh> record(double radius, int slices, int stacks);

    // Draws the triangles whose vertex indices `indices` lists (three per
    // triangle) under the present matrices and colour.
    void draw(const std::vector<Index>& indices) const;

    const PixelCentreCull& culling() const { return cull; }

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
    PixelCentreCull cull;
};
