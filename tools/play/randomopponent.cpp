#include "tools/play/randomopponent.h"

#include "game/game.h"

Stroke RandomOpponent::nextShot(const Game&, double)
{
    // The generator's raw output, the same on every standard library.
    const double heading = double(generator()) / 4294967296.0 * 360.0;
    const int strength = Game::weakestStrength + int(generator() % Game::strongestStrength);
    return Stroke(heading, strength);
}
