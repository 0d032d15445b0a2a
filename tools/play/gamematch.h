#pragma once

#include "tools/play/matchrecord.h"

#include <optional>
#include <string>

class Opponent;

// Plays one whole game between two opponents on the game's own code, each
// shot as the shoot command plays it, until the outcome or the shot limit.
class GameMatch {
public:
    static constexpr int shotLimit = 300;

    // `table` as TableSession takes it; `seed` seeds the rack.
    static MatchRecord play(const std::optional<std::string>& table, unsigned seed,
                            Opponent& playerOne, Opponent& playerTwo);
};
