#pragma once

#include "game/game.h"

#include <memory>

// The table and state of play of a game, kept so that a benchmark can run
// the same stretch of a shot again and again. A Game cannot move, so the
// copy is held on the heap and a snapshot can live in a vector.
class GameSnapshot {
public:
    explicit GameSnapshot(const Game& game);
    void restore(Game& game) const;

private:
    std::unique_ptr<Game> saved;
};
