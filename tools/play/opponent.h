#pragma once

#include "game/stroke.h"

#include <memory>
#include <string>

class Game;

// A player of the table tool's whole games: the computer, or one of the
// two baselines that other programs' opponents resemble.
class Opponent {
public:
    virtual ~Opponent() = default;

    // The shot for the player to shoot on `game`, at rest and not over, its
    // cue pointing at `cueHeading` (degrees).
    virtual Stroke nextShot(const Game& game, double cueHeading) = 0;
    // The simulations the last shot's choice took.
    virtual int simulations() const { return 0; }

    // "computer", "ghost" or "random"; null for any other name. `seed`
    // seeds the random choices and the weaker levels' error.
    static std::unique_ptr<Opponent> make(const std::string& kind, int level, unsigned seed);
    // The names make() knows, as "computer|ghost|random".
    static const char* kinds();
};
