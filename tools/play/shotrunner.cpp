/*
 * Plays one shot at a time on a session's game and collects what happened. play() clears the
 * recorder, turns the cue, strikes and steps the game; describe() then joins the recorder's counts
 * with the game's state. The cue is turned by difference, so the heading kept here must agree with
 * the game's cue.
 */
#include "tools/play/shotrunner.h"

#include "game/computer/cueturn.h"
#include "tools/play/tablesession.h"

// shotRecorder is declared before the scope that attaches it, so it exists first and is destroyed
// last.
ShotRunner::ShotRunner(TableSession& session)
    : session(session), recording(session.game(), shotRecorder)
{
}

void ShotRunner::restart()
{
    session.restart();
    heading = 0.0;
}

ShotResult ShotRunner::play(const ShotRequest& shot)
{
    Game& game = session.game();
    shotRecorder.begin();
    aim(shot);
    // The game ignores a stroke once it is over: it only repaints.
    const bool ignored = game.isOver();
    game.shoot();
    // The flag dates from before the stroke, so a shot that itself ends the game still counts as
    // played.
    if (!ignored) {
        stepToRest();
    }
    return describe(shot, ignored);
}

void ShotRunner::aim(const ShotRequest& shot)
{
    // The cue keeps its direction from shot to shot; turning it by the
    // difference is what a drag of the mouse does.
    Game& game = session.game();
    CueTurn(heading, shot.heading(), 1).apply(game);
    heading = shot.heading();
    game.setStrength(shot.strength());
}

void ShotRunner::stepToRest()
{
    Game& game = session.game();
    while (game.ballsMoving && shotRecorder.subSteps() < subStepLimit &&
           !shotRecorder.stopRequested()) {
        game.timerStep();
    }
}

ShotResult ShotRunner::describe(const ShotRequest& shot, bool ignored) const
{
    const Game& game = session.game();
    ShotResult result;
    result.request = shot;
    result.ignored = ignored;
    // Reaching the limit leaves ballsMoving set and a failed check leaves the stop request; either
    // makes this false.
    result.atRest = !game.ballsMoving && !shotRecorder.stopRequested();
    result.subSteps = shotRecorder.subSteps();
    result.pocketed = shotRecorder.pocketed();
    result.removedInside = shotRecorder.removedInside();
    result.passesExhausted = shotRecorder.passesExhaustedCount();
    result.label = session.view().label();
    result.groupState = game.groupState;
    result.currentPlayer = game.currentPlayer;
    for (const Ball& ball : game.balls) {
        result.balls.push_back({ball.getId(), ball.getPosition()});
    }
    return result;
}
