#include "game/computer/trialtable.h"

#include "game/computer/cueturn.h"

TrialTable::TrialTable() : scratch(Game::Scratch{}), record(scratch), recording(scratch, record)
{
    // The copy shows nothing.
    scratch.glWidget = &view;
}

ShotOutcome TrialTable::play(const Game& table, double fromHeading, int turnSteps,
                             const ComputerShot& shot)
{
    scratch.copyTableFrom(table);
    record.begin();
    const int shooter = scratch.currentPlayer;
    CueTurn(fromHeading, shot.heading, turnSteps).apply(scratch);
    scratch.setStrength(shot.strength);
    scratch.shoot();
    for (int steps = 0; scratch.ballsMoving && steps < subStepLimit; ++steps) {
        scratch.subStep();
    }

    ShotOutcome outcome;
    outcome.dropped = record.pocketed();
    for (int id : outcome.dropped) {
        outcome.whiteDropped = outcome.whiteDropped || Ball::isWhiteNumber(id);
    }
    outcome.nextPlayer = scratch.currentPlayer;
    if (const Ball* white = scratch.getWhite()) {
        outcome.whiteRest = white->getPosition();
    }
    if (scratch.isOver()) {
        outcome.result = scratch.winner(record.groupAtBlack()) == shooter
                             ? ShotOutcome::Result::Wins
                             : ShotOutcome::Result::Loses;
    } else if (scratch.ballsMoving) {
        outcome.result = ShotOutcome::Result::Unfinished;
    } else {
        outcome.result = scratch.currentPlayer == shooter ? ShotOutcome::Result::KeepsTurn
                                                          : ShotOutcome::Result::PassesTurn;
    }
    return outcome;
}
