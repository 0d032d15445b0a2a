#pragma once

#include "game/game.h"
#include "game/gameview.h"

// A scratch copy of a table on which a shot is played to rest with the
// game's own operations, so that what the shot will do can be read from
// the copy: the aiming guide's prediction and the computer's trials. The
// copy has a view of its own that shows nothing; the game it was copied
// from is never touched. Observers are added to game() as to any game.
class ScratchTable {
public:
    // A shot still moving after this many sub-steps does not come to rest:
    // whoever steps it stops there. The slowest ordinary shot comes to rest
    // within about 650.
    static constexpr int subStepLimit = 100000;

    ScratchTable();
    ScratchTable(const ScratchTable&) = delete;
    ScratchTable& operator=(const ScratchTable&) = delete;

    // Lays a copy of `table`'s table and state of play (Game::copyTableFrom).
    void copy(const Game& table) { scratch.copyTableFrom(table); }

    Game& game() { return scratch; }
    const Game& game() const { return scratch; }

    // Steps the shot under way sub-step by sub-step until the balls rest,
    // the limit is reached, or `keepGoing()` answers false before a
    // sub-step.
    template <typename KeepGoing> void playToRest(KeepGoing keepGoing)
    {
        for (int steps = 0; scratch.ballsMoving && keepGoing() && steps < subStepLimit; ++steps) {
            scratch.subStep();
        }
    }
    void playToRest()
    {
        playToRest([] { return true; });
    }

private:
    GameView view;
    Game scratch;
};
