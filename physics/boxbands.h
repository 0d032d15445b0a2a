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
// wall's plane, and the boxes' insides. A centre clear of every band and of
// every inside gets the empty record from each of these boxes, so the
// collision search passes them over at once (see leavesAlone). Boxes with
// other walls, and boxes beyond the first 63 banded ones, are decided one by
// one as before. Made per table, for the widest ball on it; radii never
// change.
class BoxBands {
public:
    // Makes the bands of `cuboids` for balls no wider than the widest of
    // `balls` and the put-back white ball.
    void make(const std::vector<Ball>& balls, const std::vector<Cuboid>& cuboids);

    // Whether the bands were made for this very list of boxes.
    bool isMadeFor(const std::vector<Cuboid>& cuboids) const
    {
        return cuboids.data() == madeData && cuboids.size() == banded.size();
    }
    // Whether box `cuboid` (a list position) is one of the banded boxes.
    bool isBanded(int cuboid) const
    {
        const std::size_t j = static_cast<std::size_t>(cuboid);
        return j < banded.size() && banded[j] != 0;
    }
    // Whether every banded box would answer the empty record for `ball`
    // (one of the balls the bands were made for, at its present centre).
    bool leavesAlone(const Ball& ball) const;

private:
    struct Interval {
        double low;
        double high;
    };
    // Per axis, the cells of a stretch of the axis and in each the bits of
    // what comes near it: bit b for the inside of banded box b, the band
    // bit for any wall's band. Beyond the stretch nothing does.
    struct AxisCells {
        float origin = 0.0f;
        float inverseWidth = 0.0f;
        int count = 0;
        std::vector<std::uint64_t> bits;

        void make(const std::vector<Interval>& bands, const std::vector<Interval>& insides);
        void mark(const Interval& interval, std::uint64_t bit);
        std::uint64_t at(float coordinate) const
        {
            const float place = (coordinate - origin) * inverseWidth;
            // Also false for a NaN.
            if (place >= 0.0f && place < static_cast<float>(count)) {
                return bits[static_cast<std::size_t>(place)];
            }
            return 0;
        }
    };

    bool addBox(const Cuboid& cuboid, float reach);
    static void sourceOf(const std::vector<Cuboid>& cuboids, float widest,
                         std::vector<std::uint32_t>& values);

    const Cuboid* madeData = nullptr;
    // What the bands were made from (see sourceOf), and room for the next.
    std::vector<std::uint32_t> source;
    std::vector<std::uint32_t> nextSource;
    // Per box, 1 when banded.
    std::vector<unsigned char> banded;
    // Per axis (x, y, z), the bands of the banded walls facing along it and
    // the banded boxes' insides, widened, in the order of their bits.
    std::vector<Interval> bands[3];
    std::vector<Interval> insides[3];
    AxisCells cells[3];
};
