/*
 * Converts strokes to and from their text and brings computed headings into one range. A parsed
 * stroke carries its source text along, and text() prefers that to formatting the numbers.
 */
#include "game/stroke.h"

#include "game/game.h"
#include "game/numbertext.h"
#include "geometry/angles.h"

#include <cmath>
#include <cstdio>

double Stroke::roundedHeading(double degrees)
{
    // Takes off whole turns: 270 gives floor(450 / 360) = 1 and so -90, and 180 becomes -180.
    const double turned = degrees - 360.0 * std::floor((degrees + 180.0) / 360.0);
    return std::round(turned * headingSteps) / headingSteps;
}

double Stroke::headingOf(double dx, double dy)
{
    return angles::degreesOf(std::atan2(dy, dx));
}

std::optional<Stroke> Stroke::parse(const std::string& text, std::string& problem)
{
    const std::string::size_type colon = text.find(':');
    if (colon == std::string::npos) {
        problem = "shot '" + text + "' is not HEADING:STRENGTH";
        return std::nullopt;
    }
    const std::optional<double> heading = NumberText::toReal(text.substr(0, colon));
    if (!heading) {
        problem = "shot '" + text + "': the heading is not a finite number of degrees";
        return std::nullopt;
    }
    const std::optional<long long> strength = NumberText::toInteger(text.substr(colon + 1));
    if (!strength) {
        problem = "shot '" + text + "': the strength is not a whole number";
        return std::nullopt;
    }
    // The range is checked on the wide value, before the cast to int below could cut it down.
    if (*strength < Game::weakestStrength || *strength > Game::strongestStrength) {
        problem = "shot '" + text + "': the strength " + std::to_string(*strength) +
                  " is outside " + std::to_string(Game::weakestStrength) + " to " +
                  std::to_string(Game::strongestStrength);
        return std::nullopt;
    }
    Stroke stroke;
    // Set directly, not through the rounding constructor, so a heading of 12.34567 keeps all its
    // decimals.
    stroke.heading = *heading;
    stroke.strength = static_cast<int>(*strength);
    stroke.written = text;
    return stroke;
}

std::string Stroke::text() const
{
    if (!written.empty()) {
        return written;
    }
    char text[48];
    std::snprintf(text, sizeof text, "%.3f:%d", heading, strength);
    return text;
}
