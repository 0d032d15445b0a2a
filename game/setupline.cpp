/*
 * Turns one line of text into a classified record and, for accepted lines, into a ball or a
 * cuboid. Blank, comment and header lines are sorted out first; the rest goes through sscanf with
 * the section's format and then through checks, where the first failure sets the skip reason. The
 * caller carries the section from line to line. A skipped line keeps whatever values converted, so
 * the kind has to be looked at before an object is built.
 */
#include "game/setupline.h"

#include "objects/ball.h"
#include "objects/cuboid.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace {

// The line formats of the two sections and the names of their fields, in
// the order the formats convert them.
const char* const ballFormat = "%f %f %f %f %d %d %d %d";
// A blank in the format matches any run of white space, even none, so the doubled blanks only
// group the triples for the reader.
const char* const cuboidFormat = "%f %f %f  %f %f %f  %f %f %f  %f %f %f  %d %d %d";
constexpr int ballFieldCount = 8;
constexpr int cuboidFieldCount = 15;
const char* const ballFieldNames[ballFieldCount] = {"x",   "y",     "radius", "weight",
                                                    "red", "green", "blue",   "id"};
const char* const cuboidFieldNames[cuboidFieldCount] = {"x",   "y",   "z",   "d1x",   "d1y",
                                                        "d1z", "d2x", "d2y", "d2z",   "d3x",
                                                        "d3y", "d3z", "red", "green", "blue"};

constexpr int colorMinimum = 0;
constexpr int colorMaximum = 255;

bool allFinite(std::initializer_list<float> values)
{
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// sscanf answers EOF when the line ends before the first field; that is
// simply no field converted.
int convertedCount(int scanResult)
{
    return scanResult < 0 ? 0 : scanResult;
}

} // namespace

SetupLine SetupLine::parse(const std::string& line, Section section)
{
    SetupLine result;
    // Headers must match the whole line and a semicolon must come first. "#balls " with a trailing
    // blank is therefore read as numbers and skipped, with "x" as the failed field.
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
    // Skipped lines land here too, so a bad line never changes the section.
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
    const int scanned =
        std::sscanf(line.c_str(), ballFormat, &x, &y, &radius, &weight, &red, &green, &blue, &id);
    // sscanf stops after the last field, so text behind the eighth number does not affect the
    // result.
    if (!recordConversion(convertedCount(scanned), ballFieldCount, ballFieldNames)) {
        return;
    }
    clampColor();
    // "%f" also converts "nan" and "inf", so a full count does not yet mean usable numbers.
    if (!allFinite({x, y, radius, weight})) {
        skip(SkipReason::NotFinite);
    } else if (!(radius > 0.0f)) {
        skip(SkipReason::RadiusNotPositive);
    } else if (!(weight > 0.0f)) {
        skip(SkipReason::WeightNotPositive);
    } else {
        kind = Kind::Ball;
    }
}

void SetupLine::parseCuboid(const std::string& line)
{
    const int scanned = std::sscanf(line.c_str(), cuboidFormat, &corner.x, &corner.y, &corner.z,
                                    &dir1.x, &dir1.y, &dir1.z, &dir2.x, &dir2.y, &dir2.z, &dir3.x,
                                    &dir3.y, &dir3.z, &red, &green, &blue);
    if (!recordConversion(convertedCount(scanned), cuboidFieldCount, cuboidFieldNames)) {
        return;
    }
    clampColor();
    if (!allFinite({corner.x, corner.y, corner.z, dir1.x, dir1.y, dir1.z, dir2.x, dir2.y, dir2.z,
                    dir3.x, dir3.y, dir3.z})) {
        skip(SkipReason::NotFinite);
    } else if (!spansVolume()) {
        skip(SkipReason::NoVolume);
    } else {
        kind = Kind::Cuboid;
    }
}

bool SetupLine::recordConversion(int converted, int fieldCount, const char* const names[])
{
    fieldsConverted = converted;
    if (converted < fieldCount) {
        // The count of converted fields is also the index of the first one that failed, and is
        // below fieldCount here. On the ball line "1 2 3 4 5.5 6 7 8", red takes 5, ".5" does not
        // convert as an integer, the count is 5 and the name is "green".
        failedField = names[converted];
        skip(SkipReason::TooFewNumbers);
        return false;
    }
    return true;
}

void SetupLine::skip(SkipReason why)
{
    kind = Kind::Skipped;
    reason = why;
}

// A colour out of range does not reject the line: 300 becomes 255, -5 becomes 0, and the flag
// records the change. This runs before the other checks, so a line skipped by them can carry the
// flag as well.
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
    // A negative volume is accepted: edges (1,0,0), (0,1,0), (0,0,-1) give -1, which only tells
    // their orientation. Finite but huge edges can overflow the product, and such a box is refused
    // as having no volume.
    return std::isfinite(volume) && volume != 0.0f;
}
