#pragma once

#include <cmath>

// A stroke as a player gives it: the heading in degrees counter-clockwise
// from +x seen from above, the strength as the slider sets it
// (Game::weakestStrength to Game::strongestStrength).
struct ComputerShot {
    // Headings are kept to this many steps per degree, so that the text of
    // a shot with three decimals reads back as the very same double.
    static constexpr double headingSteps = 1000.0;

    // `degrees` in [-180, 180), to a thousandth of a degree.
    static double roundedHeading(double degrees)
    {
        const double turned = degrees - 360.0 * std::floor((degrees + 180.0) / 360.0);
        return std::round(turned * headingSteps) / headingSteps;
    }

    // The heading of the direction (dx, dy) in the table plane, degrees.
    static double headingOf(double dx, double dy)
    {
        return std::atan2(dy, dx) * 180.0 / 3.14159265358979323846;
    }

    ComputerShot() = default;
    ComputerShot(double heading, int strength)
        : heading(roundedHeading(heading)), strength(strength)
    {
    }

    double heading = 0.0;
    int strength = 50;
};
