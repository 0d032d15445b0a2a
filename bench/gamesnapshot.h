#pragma once

#include "game/game.h"

// The table and state of play of a game, kept so that a benchmark can run
// the same stretch of a shot again and again.
class GameSnapshot {
public:
    explicit GameSnapshot(const Game& game);
    void restore(Game& game) const;

private:
    Game saved{Game::Scratch{}};
};
