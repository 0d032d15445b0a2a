#pragma once

#include "tools/play/opponent.h"

#include <random>

// A uniform heading and strength from a seeded generator.
class RandomOpponent : public Opponent {
public:
    explicit RandomOpponent(unsigned seed) : generator(seed) {}

    Stroke nextShot(const Game& game, double cueHeading) override;

private:
    std::mt19937 generator;
};
