#include "bench/gamesnapshot.h"

GameSnapshot::GameSnapshot(const Game& game)
{
    saved.copyTableFrom(game);
}

void GameSnapshot::restore(Game& game) const
{
    game.copyTableFrom(saved);
}
