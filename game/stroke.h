#pragma once

#include <optional>
#include <string>

// A stroke as a player gives it: the heading in degrees counter-clockwise
// from +x seen from above, the strength as the slider sets it
// (Game::weakestStrength to Game::strongestStrength). Its text form is
// HEADING:STRENGTH, as the table tool's command lines and reports write it.
class Stroke {
public:
    // Headings of strokes built from numbers are kept to this many steps
    // per degree, so that their text with three decimals reads back as the
    // very same double.
    static constexpr double headingSteps = 1000.0;

    // `degrees` turned into [-180, 180), then to a thousandth of a degree
    // (which can make 180 of a heading just below it).
    static double roundedHeading(double degrees);
    // The heading of the direction (dx, dy) in the table plane, degrees.
    static double headingOf(double dx, double dy);

    Stroke() = default;
    // The heading rounded by roundedHeading.
    Stroke(double heading, int strength) : heading(roundedHeading(heading)), strength(strength) {}

    // Reads HEADING:STRENGTH, a finite decimal heading and a whole strength
    // in the slider's range, keeping the heading as written. Nothing, with
    // `problem` saying why in a sentence that quotes `text`, when it is not
    // one.
    static std::optional<Stroke> parse(const std::string& text, std::string& problem);

    // The text it was read from; for a stroke built from numbers, the
    // heading to three decimals. Either reads back as the same stroke.
    std::string text() const;

    double heading = 0.0;
    int strength = 50;

private:
    // The text parse read; empty for a stroke built from numbers.
    std::string written;
};
