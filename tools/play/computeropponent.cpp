/*
 * Asks a fresh ComputerPlayer for each shot and keeps its simulation count.
 */
#include "tools/play/computeropponent.h"

#include "game/computer/computerplayer.h"

Stroke ComputerOpponent::nextShot(const Game& game, double cueHeading)
{
    ComputerPlayer::Settings settings;
    settings.level = level;
    // Seed 2 gives 15838, then 15839 for the next decision.
    settings.errorSeed = seed * 7919u + decisions++;
    settings.cueHeading = cueHeading;
    const ComputerPlayer::Choice choice = ComputerPlayer(settings).choose(game);
    lastSimulations = choice.simulations;
    return choice.shot;
}
