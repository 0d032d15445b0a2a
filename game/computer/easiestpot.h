#pragma once

#include "game/stroke.h"

class Game;

// The stroke of a player who sees pots but plays no position: the pot that
// looks easiest by the ghost-ball rule (PotLine::ease), struck harder the
// further the two balls travel. With no clear pot it takes the least cut
// ignoring the balls in the way, and with no pot at all it strikes the
// first ball it may pot straight on. Nothing is simulated.
class EasiestPot {
public:
    static Stroke of(const Game& game, double cueHeading);

    // The strength for a pot whose two balls travel `travel` cm.
    static int strengthFor(double travel);
};
