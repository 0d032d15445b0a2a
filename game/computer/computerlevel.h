#pragma once

#include "game/computer/shotnoise.h"

#include <vector>

// The computer's ten strengths, one row each: the hand it strikes with and
// how it chooses. Level 10 strikes exactly and searches as deep as any;
// below it the hand gets worse and the choice simpler.
struct ComputerLevel {
    static constexpr int weakest = 1;
    static constexpr int strongest = 10;

    enum class Choosing {
        // The pot that looks easiest by the ghost-ball rule, struck harder
        // the further the balls travel: nothing is simulated, no position
        // is played and no safety either.
        EasiestPot,
        // Simulates the pots alone and takes the one it most often makes.
        PotsOnly,
        // Simulates pots, kicks and safeties and weighs the position each
        // leaves.
        OneShot,
        // As OneShot, and the best few are searched one shot deeper.
        Deeper,
    };

    int level;
    // A name for a row that has one besides its number; empty otherwise.
    const char* name;
    ShotNoise hand;
    Choosing choosing;

    // The row of `level`, clamped to weakest..strongest.
    static const ComputerLevel& of(int level);
    // The rows, weakest first.
    static const std::vector<ComputerLevel>& table();
    // The hand of the row named "tournament": the noise of computational
    // pool's tournaments, 0.125 degrees on the heading and 0.075 m/s on the
    // speed. That speed is 2.5 % of the tournaments' typical 3 m/s stroke,
    // and the row keeps it relative: 2.5 % of whatever stroke is struck.
    static const ShotNoise& tournament();
};
