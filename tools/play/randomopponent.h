#pragma once

#include "tools/play/opponent.h"

#include <random>

// A uniform heading and strength from a seeded generator.
class RandomOpponent : public Opponent {
public:
    RandomOpponent(const Style& style, unsigned seed) : Opponent(style), generator(seed) {}

    Stroke nextShot(const Game& game, double cueHeading, int shotNumber) override;

private:
    std::mt19937 generator;
};
