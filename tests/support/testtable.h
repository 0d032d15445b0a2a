#pragma once

#include "game/game.h"
#include "tests/support/fixedseed.h"
#include "tests/support/recordingview.h"
#include "tests/support/testsupport.h"

#include <utility>
#include <vector>

// A game on the default table (rack seed 1) shown in a recording view. The
// constructor with balls lays them instead of the rack and puts the cue at
// their first white ball, as a restart would.
class TestTable {
public:
    explicit TestTable(unsigned rackSeed = 1) : seed(rackSeed), game(testsupport::missingFile())
    {
        game.glWidget = &view;
    }
    explicit TestTable(std::vector<Ball> laid) : TestTable()
    {
        game.balls = std::move(laid);
        if (const Ball* white = game.getWhite()) {
            game.cue.setPosition(white->getPosition());
        }
    }
    TestTable(const TestTable&) = delete;
    TestTable& operator=(const TestTable&) = delete;

    testsupport::FixedSeed seed;
    Game game;
    RecordingView view;
};
