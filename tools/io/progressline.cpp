/*
 * Builds a one-line progress text and redraws it in place on a terminal. Each accepted update
 * restarts the redraw interval, and the drawn text is remembered through a flag so that hiding,
 * also done on destruction, erases only what is there. Off a terminal that flag stays false, so
 * hiding writes nothing either.
 */
#include "tools/io/progressline.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// The shortest time between two drawings.
constexpr std::chrono::milliseconds redrawInterval(250);
// Moves to the start of the line and erases what follows the cursor.
constexpr const char* eraseLine = "\r\x1b[K";

} // namespace

ProgressLine::ProgressLine(std::ostream& err, bool terminal, long long total, std::string unit)
    : err(err), terminal(terminal), total(total), unit(std::move(unit)), start(Clock::now()),
      lastDrawn(start)
{
}

ProgressLine::~ProgressLine()
{
    hide();
}

void ProgressLine::update(long long done)
{
    if (!terminal) {
        return;
    }
    const Clock::time_point now = Clock::now();
    if (now - lastDrawn < redrawInterval) {
        return;
    }
    lastDrawn = now;
    const double elapsed = std::chrono::duration<double>(now - start).count();
    err << eraseLine << text(done, elapsed) << std::flush;
    shown = true;
}

void ProgressLine::hide()
{
    if (shown) {
        err << eraseLine << std::flush;
        shown = false;
    }
}

std::string ProgressLine::duration(double seconds)
{
    // Rounding up comes before the unit is chosen, so 59.2 becomes 60 and reads "1 min 00 s", not
    // "60 s". From an hour on, leftover seconds are dropped: 7559 gives "2 h 05 min".
    const long long whole = static_cast<long long>(std::ceil(seconds));
    char text[64];
    if (whole >= 3600) {
        std::snprintf(text, sizeof text, "%lld h %02lld min", whole / 3600, whole % 3600 / 60);
    } else if (whole >= 60) {
        std::snprintf(text, sizeof text, "%lld min %02lld s", whole / 60, whole % 60);
    } else {
        std::snprintf(text, sizeof text, "%lld s", whole);
    }
    return text;
}

std::string ProgressLine::text(long long done, double elapsedSeconds) const
{
    std::string line = std::to_string(done) + " of " + std::to_string(total) + " " + unit;
    // Without this guard the rate could be zero or divide by zero. With 1200 of 5000 done in 1.5 s
    // the rate is 800, and 3800 / 800 = 4.75 shows as "5 s left".
    if (done > 0 && elapsedSeconds > 0.0) {
        const double rate = static_cast<double>(done) / elapsedSeconds;
        char perSecond[32];
        std::snprintf(perSecond, sizeof perSecond, rate < 10.0 ? "%.1f" : "%.0f", rate);
        line += std::string(", ") + perSecond + " a second, " +
                duration(static_cast<double>(total - done) / rate) + " left";
    }
    return line;
}
