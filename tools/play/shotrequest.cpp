/*
 * Splits a shot at its first colon, reads the two halves and builds the request only when both
 * parse and the strength is in range. Each refusal is a UsageError that quotes the whole text.
 */
#include "tools/play/shotrequest.h"

#include "tools/io/numbertext.h"
#include "tools/io/usageerror.h"

#include <optional>

ShotRequest ShotRequest::parse(const std::string& text)
{
    const std::string::size_type colon = text.find(':');
    if (colon == std::string::npos) {
        throw UsageError("shot '" + text + "' is not HEADING:STRENGTH");
    }
    const std::optional<double> heading = NumberText::toReal(text.substr(0, colon));
    if (!heading) {
        throw UsageError("shot '" + text + "': the heading is not a finite number of degrees");
    }
    const std::optional<long long> strength = NumberText::toInteger(text.substr(colon + 1));
    if (!strength) {
        throw UsageError("shot '" + text + "': the strength is not a whole number");
    }
    // Compared as long long, before the cast to int, so 4294967297 is refused instead of shrinking
    // to 1.
    if (*strength < minimumStrength || *strength > maximumStrength) {
        throw UsageError("shot '" + text + "': the strength " + std::to_string(*strength) +
                         " is outside 1 to 100");
    }
    ShotRequest shot;
    shot.source = text;
    shot.headingDegrees = *heading;
    shot.strengthValue = static_cast<int>(*strength);
    return shot;
}
