/*
 * Collects one shot's events from the observer calls. A notice that finds the balls at rest first
 * wipes the previous shot, and subStepDone then notes whether balls still move.
 */
#include "game/shotrecord.h"

#include "game/game.h"
#include "objects/ball.h"

void ShotRecord::clear()
{
    // begin marks a shot as under way, so both flags are set back after it.
    begin();
    shot = false;
    atRest = true;
}

void ShotRecord::begin()
{
    shot = true;
    atRest = false;
    subStepCount = 0;
    pocketedIds.clear();
    removedIds.clear();
    exhaustedPasses = 0;
    blackGroup = -1;
    stopped = false;
}

void ShotRecord::subStepDone()
{
    beginIfAtRest();
    ++subStepCount;
    atRest = !game.ballsMoving;
    // Once the check has failed it is not called again, and the request stands until begin.
    if (subStepCheck && !stopped && !subStepCheck()) {
        stopped = true;
    }
}

void ShotRecord::ballPocketed(const Ball& ball)
{
    beginIfAtRest();
    pocketedIds.push_back(ball.getId());
    // A second black cannot change an outcome already decided.
    if (ball.isBlack() && !game.isOver()) {
        blackGroup = game.groupState;
    }
}

void ShotRecord::ballRemovedInside(const Ball& ball)
{
    beginIfAtRest();
    removedIds.push_back(ball.getId());
}

void ShotRecord::passesExhausted()
{
    beginIfAtRest();
    ++exhaustedPasses;
}

void ShotRecord::beginIfAtRest()
{
    if (atRest) {
        begin();
    }
}
