#include "physics/ballgrid.h"

#include "objects/ball.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// A cell is this share wider than the widest pair of balls. Two centres in
// cells that are not neighbours lie more than a cell apart along x or y
// (the cell of a centre is found in double precision, whose error is some
// 1e-12 cells); the single-precision distance that Ball::isNear computes
// is within a few 1e-7 of the true one, and the sum of the radii within
// 1e-7 of its own: the 1 % margin leaves such a pair far from near.
constexpr double cellMargin = 1.01;
// The grid spans the playing area and this much (cm) around it, where
// balls about to drop still roll.
constexpr double border = 20.0;
// Few cells per ball keep the indexing cheap on small tables: a cell is
// widened until the grid has at most this many cells per ball (and a few).
constexpr int cellsPerBall = 2;
constexpr int fewCells = 16;

} // namespace

void BallGrid::index(const std::vector<Ball>& balls)
{
    chooseCells(balls);
    const std::size_t cellCount = static_cast<std::size_t>(columns * rows);
    cellOf.resize(balls.size());
    cellStart.assign(cellCount + 1, 0);
    cellBalls.resize(balls.size());
    // A counting sort: count per cell, then place the balls in list order.
    for (std::size_t b = 0; b < balls.size(); ++b) {
        const Point centre = balls[b].getPosition();
        const int cell = cellOfCentre(centre.x, centre.y);
        cellOf[b] = cell;
        if (cell >= 0) {
            ++cellStart[static_cast<std::size_t>(cell) + 1];
        }
    }
    for (std::size_t c = 0; c < cellCount; ++c) {
        cellStart[c + 1] += cellStart[c];
    }
    // cellStart[c] serves as the next free place of cell c meanwhile, and
    // is moved back by one cell afterwards.
    for (std::size_t b = 0; b < balls.size(); ++b) {
        const int cell = cellOf[b];
        if (cell >= 0) {
            cellBalls[static_cast<std::size_t>(cellStart[static_cast<std::size_t>(cell)]++)] =
                static_cast<int>(b);
        }
    }
    for (std::size_t c = cellCount; c > 0; --c) {
        cellStart[c] = cellStart[c - 1];
    }
    cellStart[0] = 0;
}

void BallGrid::chooseCells(const std::vector<Ball>& balls)
{
    float widestRadius = 0.0f;
    for (const Ball& ball : balls) {
        widestRadius = std::max(widestRadius, ball.getRadius());
    }
    const double width = 2.0 * (Ball::halfLength + border);
    const double depth = 2.0 * (Ball::halfWidth + border);
    double cellSize = cellMargin * 2.0 * static_cast<double>(widestRadius);
    const double mostCells = static_cast<double>(cellsPerBall * balls.size() + fewCells);
    cellSize = std::max(cellSize, std::sqrt(width * depth / mostCells));
    columns = static_cast<int>(std::ceil(width / cellSize));
    rows = static_cast<int>(std::ceil(depth / cellSize));
    originX = -width / 2.0;
    originY = -depth / 2.0;
    inverseCellSize = 1.0 / cellSize;
}

int BallGrid::cellOfCentre(float x, float y) const
{
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return -1;
    }
    // Clamping keeps neighbours neighbours: two centres whose cells differ
    // by at most one still do after it.
    const double u = std::floor((static_cast<double>(x) - originX) * inverseCellSize);
    const double v = std::floor((static_cast<double>(y) - originY) * inverseCellSize);
    const int column = static_cast<int>(std::clamp(u, 0.0, static_cast<double>(columns - 1)));
    const int row = static_cast<int>(std::clamp(v, 0.0, static_cast<double>(rows - 1)));
    return row * columns + column;
}
