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
    // Sorts `balls` into cells; within a cell the balls stay in list order.
    void index(const std::vector<Ball>& balls);

    // Whether ball `ball` (a list position) has a cell; a centre that is
    // not finite has none, and is near no ball.
    bool isIndexed(int ball) const { return cellOf[static_cast<std::size_t>(ball)] >= 0; }

    // Calls visit(other) for every ball in the cells around (and including)
    // the cell of `ball`, `ball` itself included; the ball must be indexed.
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

    // The grid covers the playing area with a border; centres beyond it
    // fall into the outermost cells.
    double originX = 0.0;
    double originY = 0.0;
    double inverseCellSize = 1.0;
    int columns = 1;
    int rows = 1;
    // Per ball, its cell (row * columns + column), or -1.
    std::vector<int> cellOf;
    // The balls of cell c are cellBalls[cellStart[c]] to
    // cellBalls[cellStart[c + 1] - 1].
    std::vector<int> cellStart;
    std::vector<int> cellBalls;
};
