#pragma once

#include <array>
#include <vector>

// Which triangles of a mesh can give a fragment at all. Where GL rasterizes
// polygons by sampling each pixel at its centre (no multisampling, no
// polygon antialiasing), a triangle that contains no pixel centre
// (i + 0.5, j + 0.5) in window coordinates gives no fragment, so leaving it
// out leaves every pixel of the frame as it was. A small ball is a mesh of
// hundreds of such triangles over a few pixels. The test is conservative:
// window positions are taken a margin larger than the rounding of GL's
// own transform and its sub-pixel snapping, and a mesh whose window
// positions cannot be bounded well (near or behind the eye) is not culled.
class PixelCentreCull {
public:
    // Object to clip coordinates (column-major, as glGet returns matrices)
    // and the viewport, pixels.
    struct Transform {
        std::array<double, 16> objectToClip;
        double viewportX;
        double viewportY;
        double viewportWidth;
        double viewportHeight;
    };

    // `positions` holds x, y, z per vertex (object coordinates), `triangles`
    // three vertex indices per triangle.
    PixelCentreCull(std::vector<float> positions, std::vector<unsigned> triangles);

    // Window positions within this much of a pixel centre count as on it,
    // pixels: many times GL's rounding and its 1/256 pixel snapping.
    static constexpr double margin = 1.0 / 16.0;

    // Fills `indices` with the vertex indices of the triangles that may
    // contain a pixel centre, in their order; empty when none can. False,
    // and `indices` empty, when the mesh is too near the eye to tell: all of
    // it is to be drawn.
    bool select(const Transform& transform, std::vector<unsigned>& indices) const;

private:
    // Pixel centres within the margin of a window position: columns (and
    // rows) low to high, an empty range when high < low.
    struct CentreRange {
        int lowColumn;
        int highColumn;
        int lowRow;
        int highRow;
    };
    bool project(const Transform& transform, double x, double y, double z, double& windowX,
                 double& windowY) const;
    static CentreRange centresNear(double windowX, double windowY);
    bool mayCoverCentre(unsigned a, unsigned b, unsigned c, const CentreRange& range) const;

    std::vector<float> positions;
    std::vector<unsigned> triangles;
    // The corners of the box around every position: the window positions
    // lie in the hull of theirs.
    std::array<std::array<double, 3>, 8> corners;
    // Per vertex, filled by select.
    mutable std::vector<double> windowPositions;
    mutable std::vector<CentreRange> vertexCentres;
};
