/*
 * Tracks shots from game callbacks alone: the first one after rest opens a shot, and a sub-step
 * ending with no ball moving closes it.
 */
#include "view/shotrecord.h"

#include "game/game.h"

void ShotRecord::subStepDone()
{
    startShotIfNew();
    atRest = !game.ballsMoving;
}

void ShotRecord::ballPocketed(const Ball& ball)
{
    startShotIfNew();
    dropped.push_back(ball.getId());
    if (ball.isBlack() && !game.isOver()) {
        blackGroup = game.groupState;
    }
}

void ShotRecord::clear()
{
    shot = false;
    shots = 0;
    atRest = true;
    dropped.clear();
    blackGroup = -1;
}

void ShotRecord::startShotIfNew()
{
    if (!atRest) {
        return;
    }
    atRest = false;
    shot = true;
    ++shots;
    // The last shot's drops stay readable until the next shot starts.
    dropped.clear();
}
