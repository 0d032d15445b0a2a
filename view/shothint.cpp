/*
 * Searches for a shot in the background and keeps it, with its predicted course, until it is
 * dropped. toggle starts the search, found takes its result and works out the prediction, and
 * apply carries the shot over to the real game. While hinted is empty, label reports thinking and
 * apply does nothing.
 */
#include "view/shothint.h"

#include "game/computer/computerplayer.h"
#include "game/cueturn.h"
#include "game/game.h"
#include "game/gameview.h"
#include "view/backgroundchoice.h"
#include "view/computerturn.h"

ShotHint::ShotHint(Game& game, Controls controls, QObject* parent)
    : QObject(parent), game(game), controls(std::move(controls)), search(new BackgroundChoice(this))
{
}

void ShotHint::toggle()
{
    if (shown) {
        drop();
        controls.repaint();
        return;
    }
    // Checked after the hiding above, so a hint can be hidden at any time but asked for only with
    // the table at rest.
    if (game.ballsMoving || game.isOver()) {
        return;
    }
    shown = true;
    ComputerPlayer::Settings settings;
    settings.level = ComputerPlayer::strongestLevel;
    settings.gameSeed = game.setup.rackSeed;
    settings.shotNumber = controls.shotNumber();
    settings.cueHeading = CueTurn::headingOf(game);
    settings.turnSteps = ComputerTurn::turnSteps;
    search->start(game, settings,
                  [this](const ComputerPlayer::Choice& choice) { found(choice.shot); });
    controls.repaint();
}

void ShotHint::drop()
{
    search->cancel();
    shown = false;
    hinted.reset();
    predicted = AimPrediction();
}

bool ShotHint::isThinking() const
{
    return search->isRunning();
}

void ShotHint::found(const Stroke& shot)
{
    hinted = shot;
    // The guide's prediction of the shot, on a copy whose cue is turned to
    // it as Shift+H turns the game's.
    GameView silent;
    // Declared after silent and so destroyed before it: the view outlives the copy that points to
    // it.
    Game aimed(Game::Scratch{});
    aimed.glWidget = &silent;
    aimed.copyTableFrom(game);
    CueTurn(CueTurn::headingOf(game), shot.heading, ComputerTurn::turnSteps).apply(aimed);
    aimed.setStrength(shot.strength);
    predicted = AimPrediction::of(aimed);
    controls.repaint();
}

void ShotHint::apply()
{
    if (!hinted || game.ballsMoving || game.isOver()) {
        return;
    }
    // Turns from the cue's heading at this moment, which may differ from the one the search was
    // given.
    CueTurn(CueTurn::headingOf(game), hinted->heading, ComputerTurn::turnSteps).apply(game);
    // As the computer strikes: the slider's handle, then the strength.
    controls.showStrength(hinted->strength);
    game.setStrength(hinted->strength);
    controls.repaint();
}

QString ShotHint::label() const
{
    if (!hinted) {
        return QStringLiteral("hint: thinking\u2026");
    }
    return QStringLiteral("hint: %1\u00b0 at %2")
        .arg(hinted->heading, 0, 'f', 1)
        .arg(hinted->strength);
}
