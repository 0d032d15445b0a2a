#pragma once

#include "game/computer/computerplayer.h"
#include "tools/play/opponent.h"

// The computer player at a level, with all cores. Its hand is its level's
// own unless the tool gives every stroke a noise; it chooses knowing the
// hand unless it is blind.
class ComputerOpponent : public Opponent {
public:
    ComputerOpponent(const Style& style, unsigned gameSeed) : Opponent(style), gameSeed(gameSeed) {}

    Stroke nextShot(const Game& game, double cueHeading, int shotNumber) override;
    int simulations() const override { return lastSimulations; }
    ShotNoise hand() const override;

private:
    ComputerPlayer::Settings settings(double cueHeading, int shotNumber) const;

    unsigned gameSeed;
    int lastSimulations = 0;
};
