/*
 * Copies the balls, cue, turn, shot flags and group counts out of a game and writes the same set
 * back. Restoring leaves the snapshot unchanged, so it can be repeated.
 */
#include "bench/gamesnapshot.h"

#include "game/game.h"

GameSnapshot::GameSnapshot(const Game& game)
    : balls(game.balls), cue(game.cue), groupState(game.groupState),
      currentPlayer(game.currentPlayer), whitePocketed(game.whitePocketed),
      opponentBallPocketed(game.opponentBallPocketed), ownBallPocketed(game.ownBallPocketed),
      ballsMoving(game.ballsMoving), countOfSolids(game.setup.countOfSolids),
      countOfStripes(game.setup.countOfStripes)
{
}

void GameSnapshot::restore(Game& game) const
{
    game.balls = balls;
    game.cue = cue;
    game.groupState = groupState;
    game.currentPlayer = currentPlayer;
    game.whitePocketed = whitePocketed;
    game.opponentBallPocketed = opponentBallPocketed;
    game.ownBallPocketed = ownBallPocketed;
    game.ballsMoving = ballsMoving;
    game.setup.countOfSolids = countOfSolids;
    game.setup.countOfStripes = countOfStripes;
    // Called last, once the directly assigned balls and counts are back in place.
    game.ballsChanged();
}
