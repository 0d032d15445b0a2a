#pragma once

#include <array>

// The figures of a run of whole games (MatchTotals::summary). Per player,
// index 0 for Player 1.
struct MatchSummary {
    int games = 0;
    std::array<int, 2> wins{};
    int unfinished = 0;
    // Games whose shots did not all end as foreseen on a copy of the table.
    int unforeseen = 0;
    double meanShots = 0.0;
    // The share of each player's shots that kept the turn, 0 to 1.
    std::array<double, 2> keptShare{};
    // The share of games won from the break before Player 2 shot.
    double breakAndRunShare = 0.0;
    // Each player's decisions: time in seconds (median, maximum), mean
    // simulations, and simulations per second of decision time.
    std::array<double, 2> decisionMedian{};
    std::array<double, 2> decisionMaximum{};
    std::array<double, 2> simulationsPerDecision{};
    std::array<double, 2> simulationsPerSecond{};
};
