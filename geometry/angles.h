#pragma once

// The circle's constant and the conversions between degrees (headings as
// players give them, counter-clockwise from +x seen from above) and radians
// (the angles the cue turns by).
namespace angles {

constexpr double pi = 3.14159265358979323846;
// Single precision, for the float arithmetic of the simulation's callers.
constexpr float singlePi = static_cast<float>(pi);
constexpr double radiansPerDegree = pi / 180.0;

inline double degreesOf(double radians)
{
    return radians * 180.0 / pi;
}

} // namespace angles
