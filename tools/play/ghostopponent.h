#pragma once

#include "tools/play/opponent.h"

// Aims by the ghost-ball rule at the ball and pocket with the smallest cut,
// at one fixed strength, without simulating: what the simplest opponents of
// other programs do. With no pot in reach it strikes the first ball it may
// pot straight on.
class GhostOpponent : public Opponent {
public:
    static constexpr int strength = 50;

    Stroke nextShot(const Game& game, double cueHeading) override;
};
