#pragma once

#include "game/computer/shotnoise.h"
#include "game/stroke.h"

#include <memory>
#include <optional>
#include <string>

class Game;

// A player of the table tool's whole games: the computer, or one of the
// two baselines that other programs' opponents resemble.
class Opponent {
public:
    // How a side plays: the computer's level, the noise every stroke of
    // both sides suffers when one is given, and whether the computer then
    // chooses ignoring it.
    struct Style {
        int level = 10;
        std::optional<ShotNoise> noise;
        bool blind = false;
        // The computer's worker threads; 0 takes every core.
        int threads = 0;
    };

    virtual ~Opponent() = default;

    // The shot the player aims for `game`, at rest and not over, its cue
    // pointing at `cueHeading` (degrees); `shotNumber` counts the game's
    // shots from 0.
    virtual Stroke nextShot(const Game& game, double cueHeading, int shotNumber) = 0;
    // The simulations the last shot's choice took.
    virtual int simulations() const { return 0; }
    // The hand the aimed shots are struck with.
    virtual ShotNoise hand() const { return style.noise.value_or(ShotNoise()); }

    // "computer", "ghost" or "random" for Player `player` (1 or 2); null
    // for any other name. `gameSeed` seeds the random choices (the bits
    // turned over for Player 2) and the hand's draws.
    static std::unique_ptr<Opponent> make(const std::string& kind, const Style& style,
                                          unsigned gameSeed, int player);
    // The names make() knows, as "computer|ghost|random".
    static const char* kinds();

protected:
    explicit Opponent(const Style& style) : style(style) {}

    Style style;
};
