#include "physics/boxbands.h"

#include "geometry/singlemath.h"
#include "objects/ball.h"
#include "objects/cuboid.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Why a clear centre gets the empty record from a banded box:
//
// Cuboid::detectCollision answers the empty record, without throwing and
// without a failed check, unless one of its walls has the centre's present
// distance d in [0, r] (r the ball's radius) or all six have d < 0: with
// none in that range the survey counts no touched and no crossed wall, so
// that unless the centre is behind all six walls the switch finds no touched
// wall and answers the empty record (a NaN distance is in no range and not
// behind). A ball at rest gets the empty record anyway.
//
// The survey forms d = (((nx x + ny y) + nz z) + offset) / length. For a
// wall whose normal has one non-zero component n, on axis a, and a finite
// centre, the two others give +0 or -0 and leave the sum as n c + offset
// (c the centre's coordinate on a), so d depends on c alone and rises or
// falls with it. The exact c at which n c + offset equals 0, and equals the
// widest radius times the length, bound the band; each float operation errs
// by at most 2^-24 of its operands' magnitude, less than a millionth of
// |c| + |offset|, while each band is widened by a ten thousandth of its
// bounds' magnitude and a thousandth of a cm. Within that error of the
// band's ends c lies inside the widened band; further away the exact sum
// lies beyond [0, widest * length] by more than the error. So a coordinate
// outside the widened band gives d outside [0, r] for every ball no wider
// than the widest. An inside is the same: the half-lines d < 0 of the box's
// walls on each axis, widened the same way, so a centre outside it on one
// axis is not behind all six walls.
//
// The cells of each axis are marked wherever a band or an inside comes
// within a twentieth of a cell; finding a coordinate's cell in single
// precision errs by far less (a few ten-millionths of the cells spanned).
// An unmarked cell, or a coordinate beyond the marked stretch, therefore
// meets no band, and a box whose inside bit is missing on one axis does not
// hold the centre. A centre that is not finite is never clear.
namespace {

constexpr int axisCount = 3;
// Relative and absolute widening of every band and inside, cm.
constexpr double relativeMargin = 1e-4;
constexpr double absoluteMargin = 1e-3;
constexpr std::uint64_t allBits = ~std::uint64_t{0};
// Cells per axis at most, and the narrowest cell (cm); a cell counts as
// near an interval within this share of its width.
constexpr double mostCells = 128.0;
constexpr double narrowestCell = 0.25;
constexpr double cellSlack = 0.05;

double margin(double low, double high)
{
    return relativeMargin * (std::fabs(low) + std::fabs(high)) + absoluteMargin;
}

// The axis of a normal with exactly one non-zero component, or -1.
int axisOf(const Plane& plane)
{
    const float components[axisCount] = {plane.getNormalX(), plane.getNormalY(),
                                         plane.getNormalZ()};
    int axis = -1;
    for (int a = 0; a < axisCount; ++a) {
        if (components[a] != 0.0f) {
            if (axis >= 0 || !std::isfinite(components[a])) {
                return -1;
            }
            axis = a;
        }
    }
    return axis;
}

double component(const Plane& plane, int axis)
{
    return axis == 0 ? plane.getNormalX() : axis == 1 ? plane.getNormalY() : plane.getNormalZ();
}

} // namespace

void BoxBands::make(const std::vector<Ball>& balls, const std::vector<Cuboid>& cuboids)
{
    float widest = Ball::standardRadius;
    for (const Ball& ball : balls) {
        widest = std::max(widest, ball.getRadius());
    }
    madeData = cuboids.data();
    // The bands of the same walls for the same widest ball are the same:
    // a new shot on the same table keeps them.
    sourceOf(cuboids, widest, nextSource);
    if (nextSource == source && madeCount == cuboids.size()) {
        return;
    }
    source.swap(nextSource);
    madeCount = cuboids.size();
    for (int a = 0; a < axisCount; ++a) {
        bands[a].clear();
        bandBoxes[a].clear();
        insides[a].clear();
        insideBoxes[a].clear();
    }
    const int masked = static_cast<int>(std::min(cuboids.size(), std::size_t{maskedBoxes}));
    everyMasked = masked == maskedBoxes ? allBits : (std::uint64_t{1} << masked) - 1u;
    alwaysTested = everyMasked;
    for (int j = 0; j < masked && std::isfinite(widest); ++j) {
        if (addBox(cuboids[static_cast<std::size_t>(j)], widest, j)) {
            alwaysTested &= ~(std::uint64_t{1} << j);
        }
    }
    for (int a = 0; a < axisCount; ++a) {
        cells[a].make(bands[a], bandBoxes[a], insides[a], insideBoxes[a]);
    }
    lastZKnown = false;
}

// What the bands are made from: the widest radius and every wall's plane,
// bit for bit.
void BoxBands::sourceOf(const std::vector<Cuboid>& cuboids, float widest,
                        std::vector<std::uint32_t>& values)
{
    values.clear();
    const auto add = [&](float value) { values.push_back(singlemath::bitsOf(value)); };
    add(widest);
    for (const Cuboid& cuboid : cuboids) {
        for (int w = 0; w < Cuboid::wallCount; ++w) {
            const Plane& wall = cuboid.getWall(w);
            add(wall.getNormalX());
            add(wall.getNormalY());
            add(wall.getNormalZ());
            add(wall.getOffset());
            add(wall.getNormalLength());
        }
    }
}

// Adds the bands and the inside of a box whose six walls face along the
// axes and bound its inside on every axis, as the box of bit `bit`;
// answers false, adding nothing, for any other box.
bool BoxBands::addBox(const Cuboid& cuboid, float reach, int bit)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    Interval found[Cuboid::wallCount];
    int axes[Cuboid::wallCount];
    Interval inside[axisCount] = {
        {-infinity, infinity}, {-infinity, infinity}, {-infinity, infinity}};
    for (int w = 0; w < Cuboid::wallCount; ++w) {
        const Plane& wall = cuboid.getWall(w);
        const int axis = axisOf(wall);
        const double length = wall.getNormalLength();
        const double offset = wall.getOffset();
        if (axis < 0 || !(length > 0.0) || !std::isfinite(length) || !std::isfinite(offset)) {
            return false;
        }
        const double n = component(wall, axis);
        // n c + offset = 0, and = reach * length.
        const double onPlane = -offset / n;
        const double atReach = (static_cast<double>(reach) * length - offset) / n;
        const double low = std::min(onPlane, atReach);
        const double high = std::max(onPlane, atReach);
        const double wider = margin(low, high);
        found[w] = {low - wider, high + wider};
        axes[w] = axis;
        // Behind the wall (d < 0): c below the plane for n > 0, above it
        // for n < 0.
        const double slack = margin(onPlane, onPlane);
        if (n > 0.0) {
            inside[axis].high = std::min(inside[axis].high, onPlane + slack);
        } else {
            inside[axis].low = std::max(inside[axis].low, onPlane - slack);
        }
    }
    for (const Interval& interval : inside) {
        if (!std::isfinite(interval.low) || !std::isfinite(interval.high)) {
            return false;
        }
    }
    for (int w = 0; w < Cuboid::wallCount; ++w) {
        bands[axes[w]].push_back(found[w]);
        bandBoxes[axes[w]].push_back(bit);
    }
    for (int a = 0; a < axisCount; ++a) {
        insides[a].push_back(inside[a]);
        insideBoxes[a].push_back(bit);
    }
    return true;
}

// A coordinate that is not finite, or finite but beyond its axis's marked
// stretch, has no cell (cellOf answers -1 for NaN and both infinities), so
// the common case of three cells needs no finiteness test; the others are
// decided as before: a centre that is not finite gets every box, and a
// coordinate beyond the stretch meets no band and no inside there. The z
// of balls on the cloth is the same from one call to the next, so the last
// z's cell answer is kept and used again for the very same bits.
std::uint64_t BoxBands::boxesToTest(const Ball& ball) const
{
    const Point centre = ball.getPosition();
    const int xCell = cells[0].cellOf(centre.x);
    const int yCell = cells[1].cellOf(centre.y);
    std::uint32_t zBits = 0;
    std::memcpy(&zBits, &centre.z, sizeof zBits);
    if (zBits != lastZBits || !lastZKnown) {
        lastZBits = zBits;
        lastZKnown = true;
        lastZCell = cells[2].cellOf(centre.z);
    }
    const int zCell = lastZCell;
    if ((xCell | yCell | zCell) >= 0) {
        const std::size_t x = static_cast<std::size_t>(xCell);
        const std::size_t y = static_cast<std::size_t>(yCell);
        const std::size_t z = static_cast<std::size_t>(zCell);
        const std::uint64_t inBand =
            cells[0].bandsIn[x] | cells[1].bandsIn[y] | cells[2].bandsIn[z];
        const std::uint64_t mayBeInside =
            cells[0].insidesIn[x] & cells[1].insidesIn[y] & cells[2].insidesIn[z];
        return inBand | mayBeInside | alwaysTested;
    }
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(centre.z)) {
        return everyMasked;
    }
    std::uint64_t inBand = 0;
    std::uint64_t mayBeInside = allBits;
    const int axisCells[axisCount] = {xCell, yCell, zCell};
    for (int a = 0; a < axisCount; ++a) {
        const int cell = axisCells[a];
        if (cell < 0) {
            mayBeInside = 0;
        } else {
            const std::size_t c = static_cast<std::size_t>(cell);
            inBand |= cells[a].bandsIn[c];
            mayBeInside &= cells[a].insidesIn[c];
        }
    }
    return inBand | mayBeInside | alwaysTested;
}

// The cells span every end of the intervals (all finite), and a cell more
// on either side.
void BoxBands::AxisCells::make(const std::vector<Interval>& bands,
                               const std::vector<int>& bandBoxes,
                               const std::vector<Interval>& insides,
                               const std::vector<int>& insideBoxes)
{
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    for (const std::vector<Interval>* intervals : {&bands, &insides}) {
        for (const Interval& interval : *intervals) {
            low = std::min(low, interval.low);
            high = std::max(high, interval.high);
        }
    }
    count = 0;
    bandsIn.clear();
    insidesIn.clear();
    if (!(high >= low)) {
        return;
    }
    const double width = std::max(narrowestCell, (high - low) / (mostCells - 2.0));
    origin = static_cast<float>(low - width);
    inverseWidth = static_cast<float>(1.0 / width);
    count = static_cast<int>(std::ceil((high - low) / width)) + 2;
    bandsIn.assign(static_cast<std::size_t>(count), 0);
    insidesIn.assign(static_cast<std::size_t>(count), 0);
    for (std::size_t n = 0; n < bands.size(); ++n) {
        mark(bands[n], std::uint64_t{1} << bandBoxes[n], bandsIn);
    }
    for (std::size_t n = 0; n < insides.size(); ++n) {
        mark(insides[n], std::uint64_t{1} << insideBoxes[n], insidesIn);
    }
}

void BoxBands::AxisCells::mark(const Interval& interval, std::uint64_t bit,
                               std::vector<std::uint64_t>& cells)
{
    const double width = 1.0 / static_cast<double>(inverseWidth);
    const double slack = cellSlack * width;
    const double first = std::floor((interval.low - slack - origin) / width);
    const double last = std::floor((interval.high + slack - origin) / width);
    const int from =
        first < 0.0 ? 0 : static_cast<int>(std::min(first, static_cast<double>(count)));
    const int to =
        last >= static_cast<double>(count - 1) ? count - 1 : static_cast<int>(std::max(last, -1.0));
    for (int c = from; c <= to; ++c) {
        cells[static_cast<std::size_t>(c)] |= bit;
    }
}
