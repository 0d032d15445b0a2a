/*
 * Tries each legal target against all six pockets and keeps the highest ease; without a white, or
 * with every pot blocked or cut too fine, the answer is 0.
 */
#include "game/computer/positionvalue.h"

#include "game/computer/legaltargets.h"
#include "game/computer/potline.h"
#include "game/game.h"

#include <algorithm>

double PositionValue::of(const Game& game)
{
    const Ball* white = game.getWhite();
    if (!white) {
        return 0.0;
    }
    double best = 0.0;
    for (const Ball* target : LegalTargets::of(game)) {
        for (const Point& pocket : PotLine::pockets()) {
            best = std::max(best, PotLine(*white, *target, pocket).ease(game.balls));
        }
    }
    return best;
}
