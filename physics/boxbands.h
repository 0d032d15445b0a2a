#pragma once

#include "geometry/point.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Ball;
class Cuboid;

// One decision per ball and pass for the boxes of a table whose walls all
// face along the axes (the bed and the cushions of the default table): the
// bands of x, y and z in which a centre may lie within reach of such a
// wall's plane, and the boxes' insides. A centre clear of a box's bands and
// inside gets the empty record from it, so the collision search passes over
// all such boxes at once (see boxesToTest); the bed is never surveyed for a
// ball on the cloth. Boxes with other walls, and the boxes after the first
// 64, are always tested, box by box. Made per table, for the widest ball on
// it; radii never change.
class BoxBands {
public:
    // Makes the bands of `cuboids` for balls no wider than the widest of
    // `balls` and the put-back white ball.
    void make(const std::vector<Ball>& balls, const std::vector<Cuboid>& cuboids);

    // The first boxes of the list, which have a bit each in what
    // boxesToTest answers: bit j for box j. Later boxes are always tested.
    static constexpr int maskedBoxes = 64;

    // Whether the bands were made for this very list of boxes.
    bool isMadeFor(const std::vector<Cuboid>& cuboids) const
    {
        return cuboids.data() == madeData && cuboids.size() == madeCount;
    }
    // Of the first boxes, the ones that may answer anything but the empty
    // record for `ball` (one of the balls the bands were made for, at its
    // present centre): the banded boxes in reach of it and every box that
    // is not banded. Every other box would answer the empty record.
    std::uint64_t boxesToTest(const Ball& ball) const;

private:
    struct Interval {
        double low;
        double high;
    };
    // Per axis, the cells of a stretch of the axis and in each, by the
    // boxes' bits, the boxes with a wall's band there and the boxes whose
    // inside reaches there. Beyond the stretch neither does.
    struct AxisCells {
        float origin = 0.0f;
        float inverseWidth = 0.0f;
        int count = 0;
        std::vector<std::uint64_t> bandsIn;
        std::vector<std::uint64_t> insidesIn;

        void make(const std::vector<Interval>& bands, const std::vector<int>& bandBoxes,
                  const std::vector<Interval>& insides, const std::vector<int>& insideBoxes);
        void mark(const Interval& interval, std::uint64_t bit, std::vector<std::uint64_t>& cells);
        // The cell of a coordinate, or -1 beyond the stretch (or for a NaN).
        int cellOf(float coordinate) const
        {
            const float place = (coordinate - origin) * inverseWidth;
            if (place >= 0.0f && place < static_cast<float>(count)) {
                return static_cast<int>(place);
            }
            return -1;
        }
    };

    bool addBox(const Cuboid& cuboid, float reach, int bit);
    static void sourceOf(const std::vector<Cuboid>& cuboids, float widest,
                         std::vector<std::uint32_t>& values);

    const Cuboid* madeData = nullptr;
    // What the bands were made from (see sourceOf), and room for the next.
    std::vector<std::uint32_t> source;
    std::vector<std::uint32_t> nextSource;
    std::size_t madeCount = 0;
    // The bits of all the first boxes, and of those that are not banded.
    std::uint64_t everyMasked = 0;
    std::uint64_t alwaysTested = 0;
    // Per axis (x, y, z), the bands of the banded walls facing along it and
    // the banded boxes' insides, widened, each with its box.
    std::vector<Interval> bands[3];
    std::vector<int> bandBoxes[3];
    std::vector<Interval> insides[3];
    std::vector<int> insideBoxes[3];
    AxisCells cells[3];
    // The z of the last call and its cell, while the cells stand: no part
    // of what the bands answer, only a shortcut to the same answer.
    mutable std::uint32_t lastZBits = 0;
    mutable int lastZCell = -1;
    mutable bool lastZKnown = false;
};
