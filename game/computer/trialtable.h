#pragma once

#include "game/computer/shotoutcome.h"
#include "game/observerscope.h"
#include "game/scratchtable.h"
#include "game/shotrecord.h"
#include "game/stroke.h"

// A shot tried on a scratch copy of a table with the game's own operations
// (turn the cue, set the strength, strike, sub-steps) and its outcome read
// from the copy's state; a shot still moving at the scratch table's limit is
// unfinished. The game it was copied from is never touched. One per thread.
class TrialTable {
public:
    TrialTable();
    TrialTable(const TrialTable&) = delete;
    TrialTable& operator=(const TrialTable&) = delete;

    // Lays a copy of `table`, turns its cue from `fromHeading` (degrees) to
    // the shot's heading in `turnSteps` steps and plays the shot.
    ShotOutcome play(const Game& table, double fromHeading, int turnSteps, const Stroke& shot);

    // The copy as the last shot left it.
    const Game& game() const { return scratch.game(); }

private:
    ScratchTable scratch;
    ShotRecord record;
    ObserverScope recording;
};
