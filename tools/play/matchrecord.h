#pragma once

#include <array>
#include <string>
#include <vector>

// One whole game of the table tool's play command.
struct MatchRecord {
    unsigned seed = 0;
    // Every shot as HEADING:STRENGTH, which shoot replays.
    std::vector<std::string> shots;
    // The player label at the end: the outcome's text, or whose turn it was.
    std::string label;
    bool finished = false;
    // 1 or 2; 0 when unfinished.
    int winner = 0;
    // Per player, index 0 for Player 1: shots played, shots that kept the
    // turn, object balls dropped, white balls dropped.
    std::array<int, 2> shotsBy{};
    std::array<int, 2> keptBy{};
    std::array<int, 2> pots{};
    std::array<int, 2> scratches{};
    // The most shots one player made in one visit that kept the turn or won.
    int longestRun = 0;
    // Player 1 won from the break before Player 2 shot.
    bool breakAndRun = false;
    // Per player: visits to the table (a visit is a player's shots in a row,
    // from the first to the one that passes the turn or ends the game), and
    // visits that ended in that player's win: a run-out, which the
    // break-and-run is too.
    std::array<int, 2> visits{};
    std::array<int, 2> runOuts{};
    // Who played the last shot counted, 1 or 2; 0 before the break.
    int lastShooter = 0;
    // Every shot came to rest as its foresight on a copy of the table said,
    // bit for bit.
    bool foreseen = true;
    // Per player: each decision's time, seconds, and its simulations.
    std::array<std::vector<double>, 2> decisionSeconds;
    std::array<std::vector<int>, 2> decisionSimulations;
};
