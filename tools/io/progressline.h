#pragma once

#include <chrono>
#include <ostream>
#include <string>

// The progress of a long run on one line of a terminal: how many of all are
// done, the rate and the time left, as "1200 of 5000 shots, 830 a second,
// 5 s left". It is redrawn in place at most 4 times a second, and nothing
// is written when the stream is not a terminal, so that logs and tests stay
// clean.
class ProgressLine {
public:
    using Clock = std::chrono::steady_clock;

    // `unit` names what is counted, in the plural: "shots", "games".
    ProgressLine(std::ostream& err, bool terminal, long long total, std::string unit);
    ~ProgressLine();
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // `done` of the total are done; redraws when a quarter of a second has
    // passed since the last drawing (or since the start).
    void update(long long done);
    // Erases the line, so that other output can be written to the terminal;
    // the next update draws it again.
    void hide();

    // "2 h 05 min", "3 min 07 s", "42 s": whole seconds, rounded up.
    static std::string duration(double seconds);

private:
    std::string text(long long done, double elapsedSeconds) const;

    std::ostream& err;
    bool terminal;
    long long total;
    std::string unit;
    Clock::time_point start;
    Clock::time_point lastDrawn;
    bool shown = false;
};
