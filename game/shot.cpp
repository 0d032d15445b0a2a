// The player's stroke.

#include "game/game.h"
#include "game/gameview.h"
#include "geometry/assertion.h"

namespace {

const char* const movingText = "...moving...";

} // namespace

void Game::shoot()
{
    if (isOver()) {
        // Nothing ends a shot once the black ball is down, so a stroke now
        // would never finish; the outcome stays on show until Restart.
        glWidget->updateGL();
    } else if (ballsMoving) {
        finishShot();
    } else {
        startShot();
    }
}

void Game::finishShot()
{
    // Runs the rest of the shot at once; the timer is stopped first so that
    // no tick interleaves.
    glWidget->stopAnimationTimer();
    ballsMoving = true;
    glWidget->setStatusText(movingText);
    while (ballsMoving) {
        timerStep();
    }
    glWidget->updateGL();
}

void Game::startShot()
{
    KESTRUNE_ASSERT(!cue.getDirection().isNull(), "!cue.getDirection().isNull()");
    Ball* white = getWhite();
    KESTRUNE_ASSERT(white, "getWhite()");
    if (!white) {
        return;
    }
    // The stroke length becomes the speed, cm per sub-step.
    white->setVelocity(cue.getDirection());
    observers.shotStruck(*white);
    ballsChanged();
    ballsMoving = true;
    opponentBallPocketed = false;
    ownBallPocketed = false;
    whitePocketed = false;
    glWidget->setStatusText(movingText);
    glWidget->startAnimationTimer(animationIntervalMs);
}
