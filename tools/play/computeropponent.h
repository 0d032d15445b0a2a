#pragma once

#include "tools/play/opponent.h"

// The computer player at a level, with all cores.
class ComputerOpponent : public Opponent {
public:
    ComputerOpponent(int level, unsigned seed) : level(level), seed(seed) {}

    Stroke nextShot(const Game& game, double cueHeading) override;
    int simulations() const override { return lastSimulations; }

private:
    int level;
    unsigned seed;
    // Each decision's error has a seed of its own.
    unsigned decisions = 0;
    int lastSimulations = 0;
};
