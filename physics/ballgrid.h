#pragma once

#include <cstddef>
#include <vector>

class Ball;

// The balls filed into square cells of the table's plane (x and y) by
// their present centres, so that the balls near one ball are found in the
// cells around its own. A cell is wider than any two of the narrow balls'
// radii together, so two narrow balls whose cells are not neighbours can
// never pass Ball::isNear. The few balls far wider than the rest (at most
// wideAtMost, for example a white ball of the rack's size put back among
// thousands of tiny balls) are kept apart: each of them looks at the cells
// within its own reach, and every ball looks at each of them. So the cells
// are sized for the many and not for the widest, and a table of tiny balls
// with one large ball does not crowd hundreds of balls into every cell.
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
    // the cell of `ball` (a list position), `ball` itself included: the
    // cells next to it for a narrow ball, the cells within its reach for a
    // wide one, and every wide ball. Every pair of balls that passes
    // Ball::isNear is visited from both of its balls; no ball is visited
    // twice from one.
    template <typename Visit> void forEachNeighbour(int ball, Visit visit) const
    {
        const int cell = cellOf[static_cast<std::size_t>(ball)];
        const int reach = reachOf[static_cast<std::size_t>(ball)];
        const int column = cell % columns;
        const int row = cell / columns;
        // Clamped at the borders, so that no cell is visited twice.
        const int firstColumn = column > reach ? column - reach : 0;
        const int lastColumn = column + reach < columns ? column + reach : columns - 1;
        const int firstRow = row > reach ? row - reach : 0;
        const int lastRow = row + reach < rows ? row + reach : rows - 1;
        for (int r = firstRow; r <= lastRow; ++r) {
            for (int c = firstColumn; c <= lastColumn; ++c) {
                const std::size_t filed = static_cast<std::size_t>(r * columns + c);
                for (int b = firstInCell[filed]; b != none;
                     b = nextInCell[static_cast<std::size_t>(b)]) {
                    visit(b);
                }
            }
        }
        for (const int wide : wideBalls) {
            visit(wide);
        }
    }

    // The most balls kept apart as wide.
    static constexpr std::size_t wideAtMost = 8;

private:
    static constexpr int none = -1;

    void chooseCells(const std::vector<Ball>& balls);
    float narrowLimit(const std::vector<Ball>& balls);
    int wideReach(float radius, float widestNarrow) const;
    void file(int ball, int cell);
    void unfile(int ball);
    int cellOfCentre(float x, float y) const;
    static int clampedCell(float cells, int count);

    // The grid covers the playing area with a border; centres beyond it
    // fall into the outermost cells.
    float originX = 0.0f;
    float originY = 0.0f;
    float cellSize = 1.0f;
    float inverseCellSize = 1.0f;
    int columns = 1;
    int rows = 1;
    // Per ball, its cell: row * columns + column, for a wide ball the cell
    // its centre lies in, which it is not filed in.
    std::vector<int> cellOf;
    // Per ball, the cells it looks at on either side of its own along x and
    // y: 1 for a narrow ball, more for a wide one.
    std::vector<int> reachOf;
    // Per ball, whether it is wide (1) or narrow (0); the wide balls,
    // ascending.
    std::vector<unsigned char> isWide;
    std::vector<int> wideBalls;
    // The radii, for choosing the wide balls.
    std::vector<float> radii;
    // Per cell its first ball, and per ball the next and the previous ball
    // of its cell; `none` ends a list.
    std::vector<int> firstInCell;
    std::vector<int> nextInCell;
    std::vector<int> previousInCell;
};
