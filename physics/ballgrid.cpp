#include "physics/ballgrid.h"

#include "objects/ball.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// The near limit is this share more than the widest pair of balls, and at
// least this much (cm) more; a cell is at least that wide. Two centres in
// cells that are not neighbours lie at least a cell apart along x or y,
// less the error of finding the cell in single precision: under 1e-4 cm
// for centres within 300 cm of the grid's corner (beyond it they are
// clamped, see clampedCell). The distance that Ball::isNear computes is
// within a few 1e-7 of the true one, and the sum of the radii within 1e-7
// of its own: the margins leave such a pair far from near. (The sweep
// compares the very difference of x that isNear squares.)
constexpr float cellMargin = 1.01f;
constexpr float cellSlack = 1e-3f;
// The grid spans the playing area and this much (cm) around it, where
// balls about to drop still roll.
constexpr float border = 20.0f;
// Few cells per ball keep the indexing cheap on small tables: a cell is
// widened until the grid has at most this many cells per ball (and a few).
constexpr float cellsPerBall = 2.0f;
constexpr float fewCells = 16.0f;

} // namespace

void BallGrid::reserve(std::size_t ballCount)
{
    cellOf.reserve(ballCount);
    cellBalls.reserve(ballCount);
    // chooseCells allows the cells per ball and a few more; rounding the
    // columns and rows up adds less than as many again.
    const float mostCells = cellsPerBall * static_cast<float>(ballCount) + fewCells;
    cellStart.reserve(2 * static_cast<std::size_t>(mostCells) + 2);
}

void BallGrid::index(const std::vector<Ball>& balls)
{
    chooseCells(balls);
    const std::size_t cellCount = static_cast<std::size_t>(columns * rows);
    const std::size_t ballCount = balls.size();
    cellOf.resize(ballCount);
    cellStart.assign(cellCount + 1, 0);
    cellBalls.resize(ballCount);
    // A counting sort: count per cell, then place the balls in list order.
    for (std::size_t b = 0; b < ballCount; ++b) {
        const Point centre = balls[b].getPosition();
        const int cell = cellOfCentre(centre.x, centre.y);
        cellOf[b] = cell;
        ++cellStart[static_cast<std::size_t>(cell) + 1];
    }
    for (std::size_t c = 0; c < cellCount; ++c) {
        cellStart[c + 1] += cellStart[c];
    }
    // cellStart[c] serves as the next free place of cell c meanwhile, and
    // is moved back by one cell afterwards.
    for (std::size_t b = 0; b < ballCount; ++b) {
        int& nextFree = cellStart[static_cast<std::size_t>(cellOf[b])];
        cellBalls[static_cast<std::size_t>(nextFree)] = static_cast<int>(b);
        ++nextFree;
    }
    for (std::size_t c = cellCount; c > 0; --c) {
        cellStart[c] = cellStart[c - 1];
    }
    cellStart[0] = 0;
}

bool BallGrid::holdsCellsOf(const std::vector<Ball>& balls, const std::vector<int>& moved) const
{
    for (const int ball : moved) {
        const Point centre = balls[static_cast<std::size_t>(ball)].getPosition();
        if (cellOfCentre(centre.x, centre.y) != cellOf[static_cast<std::size_t>(ball)]) {
            return false;
        }
    }
    return true;
}

float BallGrid::nearLimit(const std::vector<Ball>& balls)
{
    float widestRadius = 0.0f;
    for (const Ball& ball : balls) {
        widestRadius = std::max(widestRadius, ball.getRadius());
    }
    return cellMargin * 2.0f * widestRadius + cellSlack;
}

void BallGrid::chooseCells(const std::vector<Ball>& balls)
{
    const float width = 2.0f * (Ball::halfLength + border);
    const float depth = 2.0f * (Ball::halfWidth + border);
    const float narrowest = nearLimit(balls);
    const float mostCells = cellsPerBall * static_cast<float>(balls.size()) + fewCells;
    const float cellSize = std::max(narrowest, std::sqrt(width * depth / mostCells));
    columns = static_cast<int>(std::ceil(width / cellSize));
    rows = static_cast<int>(std::ceil(depth / cellSize));
    originX = -width / 2.0f;
    originY = -depth / 2.0f;
    inverseCellSize = 1.0f / cellSize;
}

int BallGrid::cellOfCentre(float x, float y) const
{
    const int column = clampedCell((x - originX) * inverseCellSize, columns);
    const int row = clampedCell((y - originY) * inverseCellSize, rows);
    return row * columns + column;
}

// Clamping keeps neighbours neighbours: two centres whose cells differ by
// at most one still do after it. A NaN goes to cell 0, where it is near no
// ball anyway.
int BallGrid::clampedCell(float cells, int count)
{
    const float last = static_cast<float>(count - 1);
    if (!(cells > 0.0f)) {
        return 0;
    }
    if (cells > last) {
        return count - 1;
    }
    // Truncation rounds down a positive value.
    return static_cast<int>(cells);
}
