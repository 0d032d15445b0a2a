#pragma once

#include "tools/play/durationhistogram.h"
#include "tools/play/matchrecord.h"
#include "tools/play/matchsummary.h"

#include <array>

// The running totals of the play command's games: each game is added as it
// ends and then forgotten, so that a run of a million games keeps no more
// than one game's record.
class MatchTotals {
public:
    void add(const MatchRecord& record);

    // The figures of the games added so far.
    MatchSummary summary() const;

private:
    int games = 0;
    std::array<int, 2> wins{};
    int unfinished = 0;
    int unforeseen = 0;
    double shots = 0.0;
    int breakAndRuns = 0;
    // Per player, index 0 for Player 1.
    std::array<double, 2> shotsBy{};
    std::array<double, 2> keptBy{};
    std::array<DurationHistogram, 2> decisionSeconds;
    std::array<double, 2> simulations{};
};
