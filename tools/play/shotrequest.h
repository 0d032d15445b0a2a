#pragma once

#include "game/game.h"

#include <string>

// One stroke as the command line gives it: HEADING:STRENGTH, the heading in
// degrees counter-clockwise from +x (seen from above), the strength 1 to 100
// as the slider sets it.
class ShotRequest {
public:
    static constexpr int minimumStrength = Game::weakestStrength;
    static constexpr int maximumStrength = Game::strongestStrength;

    // Throws UsageError when `text` is not HEADING:STRENGTH with a finite
    // heading and a whole strength from 1 to 100.
    static ShotRequest parse(const std::string& text);

    // The text it was parsed from, which parses back to the same shot.
    const std::string& text() const { return source; }
    double heading() const { return headingDegrees; }
    int strength() const { return strengthValue; }

private:
    std::string source;
    double headingDegrees = 0.0;
    int strengthValue = 0;
};
