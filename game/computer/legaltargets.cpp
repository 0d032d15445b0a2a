/*
 * Gathers the balls by group in one pass over the list, and turns to the black only if that pass
 * found none. The pointers lead into game.balls, so they hold only while that list stays
 * unchanged.
 */
#include "game/computer/legaltargets.h"

#include "game/game.h"

std::vector<const Ball*> LegalTargets::of(const Game& game)
{
    const bool solids =
        game.groupState == Game::OpenTable || game.groupState == Game::ShooterHasSolids;
    const bool stripes =
        game.groupState == Game::OpenTable || game.groupState == Game::ShooterHasStripes;
    std::vector<const Ball*> targets;
    for (const Ball& ball : game.balls) {
        if ((solids && ball.isSolid()) || (stripes && ball.isStripe())) {
            targets.push_back(&ball);
        }
    }
    if (!targets.empty()) {
        return targets;
    }
    for (const Ball& ball : game.balls) {
        if (ball.isBlack()) {
            targets.push_back(&ball);
        }
    }
    return targets;
}
