/*
 * Plays the shared game with strokes worked out from the loop counter alone, so games from the
 * same start get the same aims, and returns the final state for comparison.
 */
#include "tests/app/scriptedgame.h"

#include "app/globalgame.h"
#include "game/statehash.h"
#include "tests/view/viewscene.h"

#include <QLabel>

namespace {

constexpr double radiansPerDegree = 3.14159265358979323846 / 180.0;
constexpr int strokes = 40;

} // namespace

ScriptedGame::Outcome ScriptedGame::play(ViewScene& scene,
                                         const std::function<void()>& beforeStroke)
{
    Outcome outcome;
    for (int s = 0; s < strokes && !game.isOver(); ++s) {
        // 137 and 360 share no factor, so no angle repeats within 40 strokes; s = 3 gives 422 %
        // 360 = 62.
        const double heading = double((s * 137 + 11) % 360);
        game.rotateCue(static_cast<float>(heading * radiansPerDegree));
        game.setStrength(20 + (s * 37) % 81);
        beforeStroke();
        // The second stroke finishes the shot at once.
        game.shoot();
        game.shoot();
        ++outcome.shots;
    }
    outcome.hash = StateHash::of(game.balls);
    outcome.groupState = game.groupState;
    outcome.currentPlayer = game.currentPlayer;
    outcome.label = scene.window.ui.playerLabel->text();
    return outcome;
}
