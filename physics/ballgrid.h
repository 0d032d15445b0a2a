#pragma once

#include <cstddef>
#include <vector>

class Ball;

// The balls filed into square cells of the table's plane (x and y) by
// their present centres, so that the balls near one ball are found in the
// nine cells around its own. A cell is wider than any two radii together,
// so two balls whose cells are not neighbours can never pass Ball::isNear.
// Each cell holds its balls in a list of its own, in no particular order,
// so that a ball that moves to another cell is filed again alone. The
// storage is kept from one indexing to the next.
class BallGrid {
public:
    // Makes room for `ballCount` balls, so that indexing them allocates
    // nothing.
    void reserve(std::size_t ballCount);
    // Chooses the cells for `balls` and files every ball.
    void index(const std::vector<Ball>& balls);
    // Files again each ball at the list positions `listed` whose centre
    // has left its cell; the list of balls must be the one indexed, and
    // every ball not listed must stand where it stood when last filed.
    void follow(const std::vector<Ball>& balls, const std::vector<int>& listed);

    // How far apart along x or y two of these balls' centres may lie and
    // still pass Ball::isNear, with a margin: beyond it they never do.
    static float nearLimit(const std::vector<Ball>& balls);

    // Calls visit(other) for every ball in the cells around (and including)
    // the cell of `ball` (a list position), `ball` itself included.
    template <typename Visit> void forEachNeighbour(int ball, Visit visit) const
    {
        const int cell = cellOf[static_cast<std::size_t>(ball)];
        const int column = cell % columns;
        const int row = cell / columns;
        // Clamped at the borders, so that no cell is visited twice.
        const int firstColumn = column > 0 ? column - 1 : 0;
        const int lastColumn = column + 1 < columns ? column + 1 : column;
        const int firstRow = row > 0 ? row - 1 : 0;
        const int lastRow = row + 1 < rows ? row + 1 : row;
        for (int r = firstRow; r <= lastRow; ++r) {
            for (int c = firstColumn; c <= lastColumn; ++c) {
                const std::size_t filed = static_cast<std::size_t>(r * columns + c);
                for (int b = firstInCell[filed]; b != none;
                     b = nextInCell[static_cast<std::size_t>(b)]) {
                    visit(b);
                }
            }
        }
    }

private:
    static constexpr int none = -1;

    void chooseCells(const std::vector<Ball>& balls);
    void file(int ball, int cell);
    void unfile(int ball);
    int cellOfCentre(float x, float y) const;
    static int clampedCell(float cells, int count);

    // The grid covers the playing area with a border; centres beyond it
    // fall into the outermost cells.
    float originX = 0.0f;
    float originY = 0.0f;
    float inverseCellSize = 1.0f;
    int columns = 1;
    int rows = 1;
    // Per ball, its cell: row * columns + column.
    std::vector<int> cellOf;
    // Per cell its first ball, and per ball the next and the previous ball
    // of its cell; `none` ends a list.
    std::vector<int> firstInCell;
    std::vector<int> nextInCell;
    std::vector<int> previousInCell;
};
