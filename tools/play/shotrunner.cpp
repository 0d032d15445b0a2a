/*
 * Plays one stroke after another on a session's game and reports each as a result. play() clears
 * the record, turns the cue, strikes, steps the game until it rests or must stop, and then reads
 * the result from the record, the view and the game. The runner remembers the cue's heading
 * between shots, so restart() has to go through it to keep the two in step.
 */
#include "tools/play/shotrunner.h"

#include "game/cueturn.h"
#include "game/scratchtable.h"
#include "tools/play/tablesession.h"

// The record is declared before the scope that registers it, so it is built first and destroyed
// last.
ShotRunner::ShotRunner(TableSession& session)
    : session(session), shotRecord(session.game()), recording(session.game(), shotRecord)
{
}

void ShotRunner::restart()
{
    session.restart();
    heading = 0.0;
}

ShotResult ShotRunner::play(const Stroke& shot)
{
    Game& game = session.game();
    shotRecord.begin();
    aim(shot);
    // The game ignores a stroke once it is over: it only repaints.
    const bool ignored = game.isOver();
    game.shoot();
    if (!ignored) {
        stepToRest();
    }
    return describe(shot, ignored);
}

void ShotRunner::aim(const Stroke& shot)
{
    // The cue keeps its direction from shot to shot; turning it by the
    // difference is what a drag of the mouse does.
    Game& game = session.game();
    CueTurn(heading, shot.heading, 1).apply(game);
    heading = shot.heading;
    game.setStrength(shot.strength);
}

void ShotRunner::stepToRest()
{
    Game& game = session.game();
    while (game.ballsMoving && shotRecord.subSteps() < ScratchTable::subStepLimit &&
           !shotRecord.stopRequested()) {
        game.timerStep();
    }
}

ShotResult ShotRunner::describe(const Stroke& shot, bool ignored) const
{
    const Game& game = session.game();
    ShotResult result;
    result.stroke = shot;
    result.ignored = ignored;
    // A shot cut off by the sub-step limit still has moving balls, so it too counts as not at
    // rest.
    result.atRest = !game.ballsMoving && !shotRecord.stopRequested();
    result.subSteps = shotRecord.subSteps();
    result.pocketed = shotRecord.pocketed();
    result.removedInside = shotRecord.removedInside();
    result.passesExhausted = shotRecord.passesExhaustedCount();
    result.label = session.view().label();
    result.groupState = game.groupState;
    result.currentPlayer = game.currentPlayer;
    for (const Ball& ball : game.balls) {
        result.balls.push_back({ball.getId(), ball.getPosition()});
    }
    return result;
}
