#include "game/computer/trialtable.h"

#include "game/computer/cueturn.h"
#include "game/gameobserver.h"

// Notes the balls that drop and, when the black drops, the group the
// shooter held then: the outcome codes name the winning group, not the
// winner.
class TrialTable::Watch : public GameObserver {
public:
    explicit Watch(const Game& game) : game(game) {}

    void begin()
    {
        dropped.clear();
        groupAtBlack = Game::OpenTable;
    }
    void ballPocketed(const Ball& ball) override
    {
        dropped.push_back(ball.getId());
        if (ball.isBlack() && !game.isOver()) {
            groupAtBlack = game.groupState;
        }
    }

    bool shooterWon() const
    {
        switch (game.groupState) {
        case Game::RedWins:
            return groupAtBlack == Game::ShooterHasSolids;
        case Game::BlueWins:
            return groupAtBlack == Game::ShooterHasStripes;
        default:
            return game.groupState == Game::ShooterWins;
        }
    }

    std::vector<int> dropped;

private:
    const Game& game;
    int groupAtBlack = Game::OpenTable;
};

TrialTable::TrialTable()
    : scratch(Game::Scratch{}), watch(std::make_unique<Watch>(scratch)), watching(scratch, *watch)
{
    // The copy shows nothing.
    scratch.glWidget = &view;
}

TrialTable::~TrialTable() = default;

ShotOutcome TrialTable::play(const Game& table, double fromHeading, int turnSteps,
                             const ComputerShot& shot)
{
    scratch.copyTableFrom(table);
    watch->begin();
    const int shooter = scratch.currentPlayer;
    CueTurn(fromHeading, shot.heading, turnSteps).apply(scratch);
    scratch.setStrength(shot.strength);
    scratch.shoot();
    for (int steps = 0; scratch.ballsMoving && steps < subStepLimit; ++steps) {
        scratch.subStep();
    }

    ShotOutcome outcome;
    outcome.dropped = watch->dropped;
    for (int id : outcome.dropped) {
        outcome.whiteDropped = outcome.whiteDropped || Ball::isWhiteNumber(id);
    }
    outcome.nextPlayer = scratch.currentPlayer;
    if (const Ball* white = scratch.getWhite()) {
        outcome.whiteRest = white->getPosition();
    }
    if (scratch.isOver()) {
        outcome.result =
            watch->shooterWon() ? ShotOutcome::Result::Wins : ShotOutcome::Result::Loses;
    } else if (scratch.ballsMoving) {
        outcome.result = ShotOutcome::Result::Unfinished;
    } else {
        outcome.result = scratch.currentPlayer == shooter ? ShotOutcome::Result::KeepsTurn
                                                          : ShotOutcome::Result::PassesTurn;
    }
    return outcome;
}
