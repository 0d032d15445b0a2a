#pragma once

#include "tools/play/matchrecord.h"

#include <array>
#include <ostream>
#include <string>
#include <vector>

// Prints the games of the play command and their summary, as lines or as
// one JSON object.
class MatchReport {
public:
    struct Setting {
        // Who played each side: "computer", "ghost" or "random".
        std::array<std::string, 2> players;
        int level = 0;
        // The shoot command line before the seed, with the table when one
        // was given: "kestrune-table shoot --table FILE".
        std::string replayCommand;
    };

    static void writeText(std::ostream& out, const Setting& setting,
                          const std::vector<MatchRecord>& records);
    static void writeJson(std::ostream& out, const Setting& setting,
                          const std::vector<MatchRecord>& records);

    // The shoot command line that replays the game.
    static std::string replayLine(const Setting& setting, const MatchRecord& record);
};
