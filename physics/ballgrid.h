#pragma once

#include <cstddef>
#include <vector>

class Ball;

// The balls sorted into square cells of the table's plane (x and y) by
// their present centres, so that the balls near one ball are found in the
// nine cells around its own. A cell is wider than any two radii together,
// so two balls whose cells are not neighbours can never pass Ball::isNear.
// The storage is kept from one indexing to the next.
class BallGrid {
public:
    // Makes room for `ballCount` balls, so that indexing them allocates
    // nothing.
    void reserve(std::size_t ballCount);
    // Sorts `balls` into cells; within a cell the balls stay in list order.
    void index(const std::vector<Ball>& balls);

    // Whether the balls at list positions `balls` still lie in the cells
    // the last indexing gave them; the list must be the one indexed.
    bool holdsCellsOf(const std::vector<Ball>& balls, const std::vector<int>& moved) const;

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
            const std::size_t rowStart = static_cast<std::size_t>(r * columns);
            const int begin = cellStart[rowStart + static_cast<std::size_t>(firstColumn)];
            const int end = cellStart[rowStart + static_cast<std::size_t>(lastColumn) + 1];
            // The cells of one row lie side by side in cellBalls.
            for (int b = begin; b < end; ++b) {
                visit(cellBalls[static_cast<std::size_t>(b)]);
            }
        }
    }

private:
    void chooseCells(const std::vector<Ball>& balls);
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
    // The balls of cell c are cellBalls[cellStart[c]] to
    // cellBalls[cellStart[c + 1] - 1].
    std::vector<int> cellStart;
    std::vector<int> cellBalls;
};
