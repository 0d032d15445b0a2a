#include "game/setupfile/setupline.h"

#include "game/setupfile/fieldscanner.h"
#include "objects/ball.h"
#include "objects/cuboid.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// The names of the fields of the two sections' lines, in the order they are
// read: a ball line is "%f %f %f %f %d %d %d %d" in scanf's terms, a cuboid
// line twelve reals and three integers.
constexpr int ballFieldCount = SetupLine::ballFieldCount;
constexpr int cuboidFieldCount = SetupLine::cuboidFieldCount;
const char* const ballFieldNames[ballFieldCount] = {"x",   "y",     "radius", "weight",
                                                    "red", "green", "blue",   "number"};
const char* const cuboidFieldNames[cuboidFieldCount] = {"x",   "y",   "z",   "d1x",   "d1y",
                                                        "d1z", "d2x", "d2y", "d2z",   "d3x",
                                                        "d3y", "d3z", "red", "green", "blue"};

constexpr int colorMinimum = 0;
constexpr int colorMaximum = 255;

// The largest magnitude a real field may have, cm or weight units: far
// beyond any table, and small enough that the simulation's products and
// sums of such values stay finite.
constexpr float largestMagnitude = 1e6f;

bool allFinite(std::initializer_list<float> values)
{
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

bool allWithinLimit(std::initializer_list<float> values)
{
    return std::all_of(values.begin(), values.end(),
                       [](float v) { return std::fabs(v) <= largestMagnitude; });
}

// Reads a line's fields in order until one does not convert, as scanf
// does, and notes integers beyond the int range and where the last field
// that converted lies.
class LineFields {
public:
    explicit LineFields(const std::string& line) : scanner(line) {}

    void real(float& value)
    {
        if (!stopped) {
            const std::size_t before = scanner.offset();
            note(scanner.readReal(value), before, true);
        }
    }
    void integer(int& value)
    {
        if (!stopped) {
            const std::size_t before = scanner.offset();
            note(scanner.readInteger(value), before, false);
        }
    }
    int converted() const { return count; }
    bool anyOutOfRange() const { return outOfRange; }
    // The last field that converted, for SetupLine::lastField.
    SetupLine::FieldPlace last() const { return place; }

private:
    void note(FieldScanner::Result result, std::size_t before, bool real)
    {
        if (result == FieldScanner::Result::Missing) {
            stopped = true;
            return;
        }
        ++count;
        outOfRange = outOfRange || result == FieldScanner::Result::OutOfRange;
        place = {before, scanner.offset(), real};
    }

    FieldScanner scanner;
    int count = 0;
    bool stopped = false;
    bool outOfRange = false;
    SetupLine::FieldPlace place;
};

} // namespace

SetupLine SetupLine::parse(const std::string& line, Section section)
{
    SetupLine result;
    if (line.empty()) {
        result.kind = Kind::Blank;
    } else if (line[0] == ';') {
        result.kind = Kind::Comment;
    } else if (line == "#balls") {
        result.kind = Kind::BallsHeader;
    } else if (line == "#cuboids") {
        result.kind = Kind::CuboidsHeader;
    } else if (section == Section::Balls) {
        result.parseBall(line);
    } else {
        result.parseCuboid(line);
    }
    return result;
}

SetupLine::Section SetupLine::sectionAfter(Section current) const
{
    switch (kind) {
    case Kind::BallsHeader:
        return Section::Balls;
    case Kind::CuboidsHeader:
        return Section::Cuboids;
    default:
        return current;
    }
}

Ball SetupLine::toBall() const
{
    // The centre lies one radius above z = 0, so the ball rests on the cloth.
    return Ball(Point(x, y, radius), radius, weight, color(), id);
}

Cuboid SetupLine::toCuboid() const
{
    return Cuboid(corner, dir1, dir2, dir3, color());
}

QColor SetupLine::color() const
{
    return QColor(red, green, blue, colorMaximum);
}

void SetupLine::parseBall(const std::string& line)
{
    LineFields fields(line);
    for (float* real : {&x, &y, &radius, &weight}) {
        fields.real(*real);
    }
    for (int* integer : {&red, &green, &blue, &id}) {
        fields.integer(*integer);
    }
    lastField = fields.last();
    if (!recordConversion(fields.converted(), fields.anyOutOfRange(), ballFieldCount,
                          ballFieldNames)) {
        return;
    }
    clampColor();
    if (!allFinite({x, y, radius, weight})) {
        skip(SkipReason::NotFinite);
    } else if (!allWithinLimit({x, y, radius, weight})) {
        skip(SkipReason::TooLarge);
    } else if (!(radius > 0.0f)) {
        skip(SkipReason::RadiusNotPositive);
    } else if (!(weight > 0.0f)) {
        skip(SkipReason::WeightNotPositive);
    } else if (!(weight >= smallestWeight)) {
        skip(SkipReason::WeightTooSmall);
    } else {
        kind = Kind::Ball;
    }
}

void SetupLine::parseCuboid(const std::string& line)
{
    LineFields fields(line);
    for (float* real : {&corner.x, &corner.y, &corner.z, &dir1.x, &dir1.y, &dir1.z, &dir2.x,
                        &dir2.y, &dir2.z, &dir3.x, &dir3.y, &dir3.z}) {
        fields.real(*real);
    }
    for (int* integer : {&red, &green, &blue}) {
        fields.integer(*integer);
    }
    lastField = fields.last();
    if (!recordConversion(fields.converted(), fields.anyOutOfRange(), cuboidFieldCount,
                          cuboidFieldNames)) {
        return;
    }
    clampColor();
    const std::initializer_list<float> reals = {corner.x, corner.y, corner.z, dir1.x,
                                                dir1.y,   dir1.z,   dir2.x,   dir2.y,
                                                dir2.z,   dir3.x,   dir3.y,   dir3.z};
    if (!allFinite(reals)) {
        skip(SkipReason::NotFinite);
    } else if (!allWithinLimit(reals)) {
        skip(SkipReason::TooLarge);
    } else if (!spansVolume()) {
        skip(SkipReason::NoVolume);
    } else {
        kind = Kind::Cuboid;
    }
}

bool SetupLine::recordConversion(int converted, bool outOfRange, int fieldCount,
                                 const char* const names[])
{
    fieldsConverted = converted;
    if (fieldsConverted < fieldCount) {
        failedField = names[fieldsConverted];
        skip(SkipReason::TooFewNumbers);
        return false;
    }
    // scanf would wrap such a number into the int range: a ball numbered
    // 4294967296 would become the white ball.
    if (outOfRange) {
        skip(SkipReason::OutOfRange);
        return false;
    }
    return true;
}

void SetupLine::skip(SkipReason why)
{
    kind = Kind::Skipped;
    reason = why;
}

void SetupLine::clampColor()
{
    for (int* component : {&red, &green, &blue}) {
        const int clamped = std::clamp(*component, colorMinimum, colorMaximum);
        if (clamped != *component) {
            colorClamped = true;
            *component = clamped;
        }
    }
}

bool SetupLine::spansVolume() const
{
    // Zero or parallel edges make walls without a normal; the triple product
    // of the edges is the box's signed volume, cm^3.
    const float volume = dir1.cross(dir2).dot(dir3);
    return std::isfinite(volume) && volume != 0.0f;
}
