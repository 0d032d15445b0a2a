#include "physics/ballgrid.h"

#include "objects/ball.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>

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

float nearLimitOfRadius(float radius)
{
    return cellMargin * 2.0f * radius + cellSlack;
}

} // namespace

// Which balls are wide, and why every near pair is still visited from both
// of its balls:
// - The cells are at least the near limit of the (wideAtMost + 1)-th
//   widest radius wide (nearLimitOfRadius grows with the radius, also in
//   single precision), and a ball is wide when its own near limit exceeds
//   the cell; so at most wideAtMost balls are, and a narrow ball's radius
//   is at most that of the widest narrow one. Two narrow balls then pair
//   as two balls of the widest's size did before (see above).
// - A narrow ball visits every wide ball.
// - A wide ball of radius r visits every cell within k of its own along x
//   and y, k the least whole number of cells spanning
//   cellMargin * (r + w) + cellSlack, w the widest narrow radius, rounded
//   up once more against the error of the division. Centres whose cells
//   differ by more than k lie at least k cells apart less the error of
//   finding a cell, as for neighbours; the margins leave every pair with a
//   narrow ball beyond that far from near. A k of the whole grid or more
//   (or not finite) visits every cell.
// - Wide balls visit one another.
// A NaN radius is narrow (no comparison holds) and near no ball; a
// radius below 0 counts as 0 when the wide ones are chosen, which only
// widens the cells.

void BallGrid::reserve(std::size_t ballCount)
{
    cellOf.reserve(ballCount);
    reachOf.reserve(ballCount);
    isWide.reserve(ballCount);
    radii.reserve(ballCount);
    wideBalls.reserve(wideAtMost);
    nextInCell.reserve(ballCount);
    previousInCell.reserve(ballCount);
    // chooseCells allows the cells per ball and a few more; rounding the
    // columns and rows up adds less than as many again.
    const float mostCells = cellsPerBall * static_cast<float>(ballCount) + fewCells;
    firstInCell.reserve(2 * static_cast<std::size_t>(mostCells) + 2);
}

void BallGrid::index(const std::vector<Ball>& balls)
{
    chooseCells(balls);
    const std::size_t ballCount = balls.size();
    firstInCell.assign(static_cast<std::size_t>(columns * rows), none);
    cellOf.resize(ballCount);
    reachOf.resize(ballCount);
    isWide.resize(ballCount);
    nextInCell.resize(ballCount);
    previousInCell.resize(ballCount);
    wideBalls.clear();
    float widestNarrow = 0.0f;
    for (std::size_t b = 0; b < ballCount; ++b) {
        const float radius = balls[b].getRadius();
        const bool wide = nearLimitOfRadius(radius) > cellSize;
        isWide[b] = wide ? 1 : 0;
        reachOf[b] = 1;
        const Point centre = balls[b].getPosition();
        const int cell = cellOfCentre(centre.x, centre.y);
        if (wide) {
            cellOf[b] = cell;
            wideBalls.push_back(static_cast<int>(b));
        } else {
            widestNarrow = std::max(widestNarrow, radius);
            file(static_cast<int>(b), cell);
        }
    }
    for (const int wide : wideBalls) {
        const std::size_t b = static_cast<std::size_t>(wide);
        reachOf[b] = wideReach(balls[b].getRadius(), widestNarrow);
    }
}

int BallGrid::wideReach(float radius, float widestNarrow) const
{
    const float cells = (cellMargin * (radius + widestNarrow) + cellSlack) * inverseCellSize;
    const int wholeGrid = columns + rows;
    if (!(cells < static_cast<float>(wholeGrid))) {
        return wholeGrid;
    }
    return static_cast<int>(std::ceil(cells)) + 1;
}

void BallGrid::follow(const std::vector<Ball>& balls, const std::vector<int>& listed)
{
    for (const int ball : listed) {
        const std::size_t b = static_cast<std::size_t>(ball);
        const Point centre = balls[b].getPosition();
        const int cell = cellOfCentre(centre.x, centre.y);
        if (cell == cellOf[b]) {
            continue;
        }
        if (isWide[b] != 0) {
            cellOf[b] = cell;
        } else {
            unfile(ball);
            file(ball, cell);
        }
    }
}

void BallGrid::file(int ball, int cell)
{
    const std::size_t b = static_cast<std::size_t>(ball);
    int& first = firstInCell[static_cast<std::size_t>(cell)];
    cellOf[b] = cell;
    previousInCell[b] = none;
    nextInCell[b] = first;
    if (first != none) {
        previousInCell[static_cast<std::size_t>(first)] = ball;
    }
    first = ball;
}

void BallGrid::unfile(int ball)
{
    const std::size_t b = static_cast<std::size_t>(ball);
    const int previous = previousInCell[b];
    const int next = nextInCell[b];
    if (previous != none) {
        nextInCell[static_cast<std::size_t>(previous)] = next;
    } else {
        firstInCell[static_cast<std::size_t>(cellOf[b])] = next;
    }
    if (next != none) {
        previousInCell[static_cast<std::size_t>(next)] = previous;
    }
}

float BallGrid::nearLimit(const std::vector<Ball>& balls)
{
    float widestRadius = 0.0f;
    for (const Ball& ball : balls) {
        widestRadius = std::max(widestRadius, ball.getRadius());
    }
    return nearLimitOfRadius(widestRadius);
}

void BallGrid::chooseCells(const std::vector<Ball>& balls)
{
    const float width = 2.0f * (Ball::halfLength + border);
    const float depth = 2.0f * (Ball::halfWidth + border);
    const float mostCells = cellsPerBall * static_cast<float>(balls.size()) + fewCells;
    cellSize = std::max(narrowLimit(balls), std::sqrt(width * depth / mostCells));
    columns = static_cast<int>(std::ceil(width / cellSize));
    rows = static_cast<int>(std::ceil(depth / cellSize));
    originX = -width / 2.0f;
    originY = -depth / 2.0f;
    inverseCellSize = 1.0f / cellSize;
}

// The near limit of every ball, or on a table of more than wideAtMost
// balls that of the (wideAtMost + 1)-th widest.
float BallGrid::narrowLimit(const std::vector<Ball>& balls)
{
    if (balls.size() <= wideAtMost) {
        return nearLimit(balls);
    }
    radii.clear();
    for (const Ball& ball : balls) {
        const float radius = ball.getRadius();
        radii.push_back(radius > 0.0f ? radius : 0.0f);
    }
    const auto widestNarrow = radii.begin() + static_cast<std::ptrdiff_t>(wideAtMost);
    std::nth_element(radii.begin(), widestNarrow, radii.end(), std::greater<float>());
    return nearLimitOfRadius(*widestNarrow);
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
