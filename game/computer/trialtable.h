#pragma once

#include "game/computer/computershot.h"
#include "game/computer/shotoutcome.h"
#include "game/game.h"
#include "game/gameview.h"
#include "game/observerscope.h"
#include "game/shotrecord.h"

// A scratch copy of a table on which a shot is played to rest with the
// game's own operations (turn the cue, set the strength, strike, sub-steps)
// and its outcome read from the copy's state. The copy shows nothing; the
// game it was copied from is never touched. One per thread.
class TrialTable {
public:
    // A shot still moving after this many sub-steps is unfinished; the
    // slowest ordinary shot comes to rest within about 650.
    static constexpr int subStepLimit = 100000;

    TrialTable();
    TrialTable(const TrialTable&) = delete;
    TrialTable& operator=(const TrialTable&) = delete;

    // Lays a copy of `table`, turns its cue from `fromHeading` (degrees) to
    // the shot's heading in `turnSteps` steps and plays the shot.
    ShotOutcome play(const Game& table, double fromHeading, int turnSteps,
                     const ComputerShot& shot);

    // The copy as the last shot left it.
    const Game& game() const { return scratch; }

private:
    GameView view;
    Game scratch;
    ShotRecord record;
    ObserverScope recording;
};
