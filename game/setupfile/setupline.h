#pragma once

#include "geometry/point.h"
#include "geometry/vector.h"

#include <cstddef>
#include <limits>
#include <string>

class Ball;
class Cuboid;
class QColor;

// What the setup loader makes of one line of a setup file (the line end
// already removed). The loader and the table tool share it, so that the
// tool reports exactly what the game does.
class SetupLine {
public:
    enum class Section { Balls, Cuboids };
    // The numbers a line of each section holds: a ball line is x y radius
    // weight red green blue number, a cuboid line a corner, three edges and
    // red green blue.
    static constexpr int ballFieldCount = 8;
    static constexpr int cuboidFieldCount = 15;
    // The smallest weight a ball may have: the smallest normal float,
    // 2^-126. Below it the reciprocal of a pair's weight sum overflows.
    static constexpr float smallestWeight = std::numeric_limits<float>::min();
    enum class Kind { Blank, Comment, BallsHeader, CuboidsHeader, Ball, Cuboid, Skipped };
    enum class SkipReason {
        None,
        TooFewNumbers,     // a field failed to convert; see failedField
        OutOfRange,        // an integer lies beyond the int range
        NotFinite,         // a number is NaN or infinite
        TooLarge,          // a real's magnitude is above the largest allowed
        RadiusNotPositive, // ball radius not above 0
        WeightNotPositive, // ball weight not above 0
        WeightTooSmall,    // ball weight below smallestWeight
        NoVolume,          // cuboid edges zero or parallel
    };

    // Classifies `line` as a line of `section` (the section in force).
    static SetupLine parse(const std::string& line, Section section);

    // The section that is in force after this line.
    Section sectionAfter(Section current) const;

    // The accepted object; only for Kind::Ball and Kind::Cuboid.
    Ball toBall() const;
    Cuboid toCuboid() const;

    Kind kind = Kind::Blank;
    SkipReason reason = SkipReason::None;
    // Fields of the line's format that converted.
    int fieldsConverted = 0;
    // The name of the first field that did not convert ("x", "radius",
    // "d2y", "blue", ...), empty when all converted.
    std::string failedField;
    // A colour component lay outside 0 to 255 and was clamped.
    bool colorClamped = false;
    // Where a field lies in the line: from `begin` (the blanks before it
    // included) to just before `end`, character offsets.
    struct FieldPlace {
        std::size_t begin = 0;
        std::size_t end = 0;
        bool real = false;
    };
    // The last field that converted; reading stopped at its end. All 0
    // when none did.
    FieldPlace lastField;

    // Ball lines.
    float x = 0.0f;
    float y = 0.0f;
    float radius = 0.0f;
    float weight = 0.0f;
    int id = 0;
    // Cuboid lines.
    Point corner;
    Vector dir1;
    Vector dir2;
    Vector dir3;
    // Both: colour components after clamping, 0 to 255.
    int red = 0;
    int green = 0;
    int blue = 0;

private:
    void parseBall(const std::string& line);
    void parseCuboid(const std::string& line);
    // Records how many of the line's fields converted; false (and the line
    // skipped) when not all of them did or an integer was out of range.
    bool recordConversion(int converted, bool outOfRange, int fieldCount,
                          const char* const names[]);
    void skip(SkipReason why);
    void clampColor();
    bool spansVolume() const;
    // The colour components, fully opaque.
    QColor color() const;
};
