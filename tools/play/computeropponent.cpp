#include "tools/play/computeropponent.h"

ComputerPlayer::Settings ComputerOpponent::settings(double cueHeading, int shotNumber) const
{
    ComputerPlayer::Settings settings;
    settings.level = style.level;
    settings.hand = style.noise;
    settings.blind = style.blind;
    settings.threads = style.threads;
    settings.gameSeed = gameSeed;
    settings.shotNumber = shotNumber;
    settings.cueHeading = cueHeading;
    return settings;
}

Stroke ComputerOpponent::nextShot(const Game& game, double cueHeading, int shotNumber)
{
    const ComputerPlayer::Choice choice =
        ComputerPlayer(settings(cueHeading, shotNumber)).choose(game);
    lastSimulations = choice.simulations;
    return choice.aimed;
}

ShotNoise ComputerOpponent::hand() const
{
    return ComputerPlayer(settings(0.0, 0)).hand();
}
