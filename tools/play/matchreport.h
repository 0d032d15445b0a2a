#pragma once

#include "tools/play/matchrecord.h"
#include "tools/play/matchtotals.h"

#include <array>
#include <ostream>
#include <string>

// Prints the games of the play command as each ends, then their summary:
// as lines, or as JSON Lines (one object a game, then one line
// {"summary": {...}}). Each game is written and flushed as it is added, so
// that an interrupted run has printed every game it finished; only the
// running totals are kept.
class MatchReport {
public:
    struct Setting {
        // Who played each side: "computer", "ghost" or "random".
        std::array<std::string, 2> players;
        int level = 0;
        // The shoot command line before the seed, with the table when one
        // was given: "kestrune-table shoot --table FILE".
        std::string replayCommand;
        bool json = false;
    };

    MatchReport(std::ostream& out, const Setting& setting);

    void add(const MatchRecord& record);
    // Writes the summary of the games added.
    void finish();

    // The shoot command line that replays the game.
    static std::string replayLine(const Setting& setting, const MatchRecord& record);

private:
    std::ostream& out;
    Setting setting;
    MatchTotals totals;
};
