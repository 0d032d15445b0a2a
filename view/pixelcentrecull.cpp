#include "view/pixelcentrecull.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// Window coordinates are culled only within this range, pixels, where a
// float's rounding stays far below the margin.
constexpr double largestWindowCoordinate = 8192.0;
// Clip w at or below this (a vertex at or behind the eye's plane) leaves the
// mesh unculled.
constexpr double smallestClipW = 1e-6;

// floor and ceil of a value within the coordinate range, as int, without a
// library call in the inner loop.
constexpr double floorOffset = 16384.0;
int floorInRange(double v)
{
    return static_cast<int>(v + floorOffset) - static_cast<int>(floorOffset);
}
int ceilInRange(double v)
{
    return -floorInRange(-v);
}

} // namespace

PixelCentreCull::PixelCentreCull(std::vector<float> positionsIn, std::vector<unsigned> trianglesIn)
    : positions(std::move(positionsIn)), triangles(std::move(trianglesIn))
{
    std::array<double, 3> low{};
    std::array<double, 3> high{};
    low.fill(std::numeric_limits<double>::infinity());
    high.fill(-std::numeric_limits<double>::infinity());
    for (std::size_t i = 0; i + 2 < positions.size(); i += 3) {
        for (std::size_t k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], double(positions[i + k]));
            high[k] = std::max(high[k], double(positions[i + k]));
        }
    }
    for (std::size_t corner = 0; corner < corners.size(); ++corner) {
        for (std::size_t k = 0; k < 3; ++k) {
            corners[corner][k] = (corner >> k) & 1u ? high[k] : low[k];
        }
    }
}

bool PixelCentreCull::project(const Transform& t, double x, double y, double z, double& windowX,
                              double& windowY) const
{
    const std::array<double, 16>& m = t.objectToClip;
    const double clipX = m[0] * x + m[4] * y + m[8] * z + m[12];
    const double clipY = m[1] * x + m[5] * y + m[9] * z + m[13];
    const double clipW = m[3] * x + m[7] * y + m[11] * z + m[15];
    if (!(clipW > smallestClipW)) {
        return false;
    }
    windowX = t.viewportX + t.viewportWidth * 0.5 + clipX / clipW * (t.viewportWidth * 0.5);
    windowY = t.viewportY + t.viewportHeight * 0.5 + clipY / clipW * (t.viewportHeight * 0.5);
    return std::abs(windowX) < largestWindowCoordinate &&
           std::abs(windowY) < largestWindowCoordinate;
}

PixelCentreCull::CentreRange PixelCentreCull::centresNear(double windowX, double windowY)
{
    // Centre i + 0.5 lies within the margin of x when
    // x - margin - 0.5 <= i <= x + margin - 0.5.
    return {ceilInRange(windowX - margin - 0.5), floorInRange(windowX + margin - 0.5),
            ceilInRange(windowY - margin - 0.5), floorInRange(windowY + margin - 0.5)};
}

bool PixelCentreCull::mayCoverCentre(unsigned a, unsigned b, unsigned c,
                                     const CentreRange& range) const
{
    const double corner[3][2] = {{windowPositions[2 * a], windowPositions[2 * a + 1]},
                                 {windowPositions[2 * b], windowPositions[2 * b + 1]},
                                 {windowPositions[2 * c], windowPositions[2 * c + 1]}};
    const double twiceArea = (corner[1][0] - corner[0][0]) * (corner[2][1] - corner[0][1]) -
                             (corner[1][1] - corner[0][1]) * (corner[2][0] - corner[0][0]);
    // A sliver whose facing rounding may decide: its box alone decides.
    if (std::abs(twiceArea) < 1e-6) {
        return true;
    }
    const double facing = twiceArea > 0.0 ? 1.0 : -1.0;
    // Each edge as a line a x + b y + c >= 0 inside, moved out by the margin.
    double edge[3][3];
    for (int k = 0; k < 3; ++k) {
        const double* from = corner[k];
        const double* to = corner[(k + 1) % 3];
        const double dx = to[0] - from[0];
        const double dy = to[1] - from[1];
        edge[k][0] = -dy * facing;
        edge[k][1] = dx * facing;
        edge[k][2] =
            -(edge[k][0] * from[0] + edge[k][1] * from[1]) + margin * std::sqrt(dx * dx + dy * dy);
    }
    for (int row = range.lowRow; row <= range.highRow; ++row) {
        const double y = row + 0.5;
        for (int column = range.lowColumn; column <= range.highColumn; ++column) {
            const double x = column + 0.5;
            bool inside = true;
            for (const double* e : edge) {
                if (e[0] * x + e[1] * y + e[2] < 0.0) {
                    inside = false;
                    break;
                }
            }
            if (inside) {
                return true;
            }
        }
    }
    return false;
}

bool PixelCentreCull::select(const Transform& transform, std::vector<unsigned>& indices) const
{
    indices.clear();
    // The whole mesh first, by its box: nothing to draw when the corners'
    // window box holds no centre.
    double low[2] = {std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::infinity()};
    double high[2] = {-low[0], -low[1]};
    for (const std::array<double, 3>& corner : corners) {
        double x = 0.0;
        double y = 0.0;
        if (!project(transform, corner[0], corner[1], corner[2], x, y)) {
            return false;
        }
        low[0] = std::min(low[0], x);
        low[1] = std::min(low[1], y);
        high[0] = std::max(high[0], x);
        high[1] = std::max(high[1], y);
    }
    const CentreRange lowCentres = centresNear(low[0], low[1]);
    const CentreRange highCentres = centresNear(high[0], high[1]);
    if (highCentres.highColumn < lowCentres.lowColumn || highCentres.highRow < lowCentres.lowRow) {
        return true;
    }

    // Every vertex lies in the corners' hull: in front of the eye and in
    // range, so the loop needs no test and the compiler can vectorise it.
    const std::array<double, 16>& m = transform.objectToClip;
    const double halfWidth = transform.viewportWidth * 0.5;
    const double halfHeight = transform.viewportHeight * 0.5;
    const double originX = transform.viewportX + halfWidth;
    const double originY = transform.viewportY + halfHeight;
    const std::size_t vertexCount = positions.size() / 3;
    windowPositions.resize(2 * vertexCount);
    vertexCentres.resize(vertexCount);
    for (std::size_t v = 0; v < vertexCount; ++v) {
        const double x = positions[3 * v];
        const double y = positions[3 * v + 1];
        const double z = positions[3 * v + 2];
        const double clipX = m[0] * x + m[4] * y + m[8] * z + m[12];
        const double clipY = m[1] * x + m[5] * y + m[9] * z + m[13];
        const double clipW = m[3] * x + m[7] * y + m[11] * z + m[15];
        const double windowX = originX + clipX / clipW * halfWidth;
        const double windowY = originY + clipY / clipW * halfHeight;
        windowPositions[2 * v] = windowX;
        windowPositions[2 * v + 1] = windowY;
        vertexCentres[v] = centresNear(windowX, windowY);
    }
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const unsigned a = triangles[t];
        const unsigned b = triangles[t + 1];
        const unsigned c = triangles[t + 2];
        const CentreRange& ra = vertexCentres[a];
        const CentreRange& rb = vertexCentres[b];
        const CentreRange& rc = vertexCentres[c];
        const CentreRange range{std::min({ra.lowColumn, rb.lowColumn, rc.lowColumn}),
                                std::max({ra.highColumn, rb.highColumn, rc.highColumn}),
                                std::min({ra.lowRow, rb.lowRow, rc.lowRow}),
                                std::max({ra.highRow, rb.highRow, rc.highRow})};
        if (range.highColumn < range.lowColumn || range.highRow < range.lowRow) {
            continue;
        }
        if (mayCoverCentre(a, b, c, range)) {
            indices.push_back(a);
            indices.push_back(b);
            indices.push_back(c);
        }
    }
    return true;
}
