/*
 * Turns the game's callbacks during a shot into counters and lists of ball numbers, which begin()
 * resets for the next shot.
 */
#include "tools/play/shotrecorder.h"

#include "objects/ball.h"

void ShotRecorder::begin()
{
    subStepCount = 0;
    pocketedIds.clear();
    removedIds.clear();
    exhaustedPasses = 0;
    stopped = false;
}

void ShotRecorder::subStepDone()
{
    ++subStepCount;
    // After one failure the check is not called again until begin().
    if (subStepCheck && !stopped && !subStepCheck()) {
        stopped = true;
    }
}

void ShotRecorder::ballPocketed(const Ball& ball)
{
    pocketedIds.push_back(ball.getId());
}

void ShotRecorder::ballRemovedInside(const Ball& ball)
{
    removedIds.push_back(ball.getId());
}
