#include "view/practice.h"

#include "game/game.h"
#include "game/shotrecord.h"
#include "view/computerturn.h"

Practice::Practice(Game& game, ComputerTurn& computer, ShotRecord& record, Controls controls)
    : game(game), computer(computer), record(record), controls(std::move(controls))
{
}

void Practice::strokeStarting()
{
    history.recordShot(game);
}

void Practice::clear()
{
    history.clear();
}

void Practice::takeBack()
{
    if (!history.takeBack(game)) {
        return;
    }
    // Against the computer: the table before a move is that of its maker,
    // so back over the computer's moves to before the person's.
    while (computer.isOn() && game.currentPlayer == ComputerTurn::computerPlayer &&
           history.takeBack(game)) {
    }
    tableRestored();
}

void Practice::playAgain()
{
    // Not over a shot that still rolls: the move would start from a table
    // the rolling shot is about to leave.
    if (game.ballsMoving) {
        return;
    }
    if (history.playAgain(game)) {
        tableRestored();
    }
}

void Practice::placeWhite(const Point& centre)
{
    if (history.isEnabled()) {
        history.placeWhite(game, centre);
    }
}

void Practice::tableRestored()
{
    computer.cancel();
    record.clear();
    controls.showStrength(game.strokeStrength());
}
