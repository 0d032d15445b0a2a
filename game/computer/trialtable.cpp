/*
 * Plays one shot on a scratch copy of the table and reads the outcome from that copy and the
 * record kept beside it. Each play copies the table afresh, so one object serves many shots in
 * turn.
 */
#include "game/computer/trialtable.h"

#include "game/cueturn.h"

TrialTable::TrialTable() : record(scratch.game()), recording(scratch.game(), record) {}

ShotOutcome TrialTable::play(const Game& table, double fromHeading, int turnSteps,
                             const Stroke& shot)
{
    scratch.copy(table);
    record.begin();
    Game& trial = scratch.game();
    // Kept before the stroke, since currentPlayer afterwards names the next to shoot.
    const int shooter = trial.currentPlayer;
    CueTurn(fromHeading, shot.heading, turnSteps).apply(trial);
    trial.setStrength(shot.strength);
    trial.shoot();
    scratch.playToRest();

    ShotOutcome outcome;
    outcome.dropped = record.pocketed();
    for (int id : outcome.dropped) {
        outcome.whiteDropped = outcome.whiteDropped || Ball::isWhiteNumber(id);
    }
    outcome.nextPlayer = trial.currentPlayer;
    if (const Ball* white = trial.getWhite()) {
        outcome.whiteRest = white->getPosition();
    }
    // Asked before ballsMoving, so a decided game counts as won or lost even with balls still
    // rolling.
    if (trial.isOver()) {
        outcome.result = trial.winner(record.groupAtBlack()) == shooter
                             ? ShotOutcome::Result::Wins
                             : ShotOutcome::Result::Loses;
    } else if (trial.ballsMoving) {
        outcome.result = ShotOutcome::Result::Unfinished;
    } else {
        outcome.result = trial.currentPlayer == shooter ? ShotOutcome::Result::KeepsTurn
                                                        : ShotOutcome::Result::PassesTurn;
    }
    return outcome;
}
