#pragma once

#include "game/computer/shotnoise.h"
#include "tools/play/matchrecord.h"

#include <array>
#include <optional>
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
        // The computer's level on each side, the noise of every stroke when
        // one was given, and whether the computer chose ignoring it.
        std::array<int, 2> levels{};
        std::optional<ShotNoise> noise;
        bool blind = false;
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
