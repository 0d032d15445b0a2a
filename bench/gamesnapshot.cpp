/*
 * Saving and restoring are the same table copy, run in opposite directions.
 */
#include "bench/gamesnapshot.h"

GameSnapshot::GameSnapshot(const Game& game) : saved(std::make_unique<Game>(Game::Scratch{}))
{
    saved->copyTableFrom(game);
}

void GameSnapshot::restore(Game& game) const
{
    game.copyTableFrom(*saved);
}
