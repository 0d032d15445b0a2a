#include "view/computerturn.h"

#include "game/game.h"
#include "view/backgroundchoice.h"

#include <QSettings>
#include <QTimer>

#include <algorithm>

namespace {

// The user's own settings of the game, where the toolkit keeps them
// (~/.config/kestrune/kestrune.conf on Linux).
const QString settingsName = QStringLiteral("kestrune");

} // namespace

ComputerTurn::ComputerTurn(Game& game, Controls controls, QObject* parent)
    : QObject(parent), game(game), controls(std::move(controls)),
      search(new BackgroundChoice(this)), pollTimer(new QTimer(this)), turnTimer(new QTimer(this))
{
    const int remembered = QSettings(settingsName, settingsName)
                               .value(QString::fromLatin1(levelSetting), defaultLevel)
                               .toInt();
    playingLevel =
        std::clamp(remembered, ComputerPlayer::weakestLevel, ComputerPlayer::strongestLevel);
    connect(pollTimer, &QTimer::timeout, this, [this] { poll(); });
    connect(turnTimer, &QTimer::timeout, this, [this] { turnStep(); });
}

ComputerTurn::~ComputerTurn()
{
    // While this object is whole: the search may still post its result.
    search->cancel();
}

void ComputerTurn::toggle()
{
    on = !on;
    cancel();
    if (on) {
        pollTimer->start(Game::animationIntervalMs);
    } else {
        pollTimer->stop();
    }
    controls.repaint();
}

bool ComputerTurn::isThinking() const
{
    return search->isRunning();
}

bool ComputerTurn::ownsTurn() const
{
    return on && !game.isOver() && game.currentPlayer == computerPlayer;
}

void ComputerTurn::cancel()
{
    search->cancel();
    turnTimer->stop();
    turn.reset();
}

void ComputerTurn::setLevel(int level)
{
    if (!on) {
        return;
    }
    playingLevel = std::clamp(level, ComputerPlayer::weakestLevel, ComputerPlayer::strongestLevel);
    QSettings(settingsName, settingsName).setValue(QString::fromLatin1(levelSetting), playingLevel);
    // A search or a turn under way was for the old level; the next poll
    // searches again from the table at rest.
    cancel();
    controls.repaint();
}

ComputerPlayer::Settings ComputerTurn::settingsFor(const Game& table) const
{
    ComputerPlayer::Settings settings;
    settings.level = playingLevel;
    settings.gameSeed = table.setup.rackSeed;
    settings.shotNumber = controls.shotNumber();
    settings.cueHeading = CueTurn::headingOf(table);
    settings.turnSteps = turnSteps;
    return settings;
}

QString ComputerTurn::cornerText() const
{
    if (!on) {
        return QString();
    }
    return (isThinking() ? QStringLiteral("thinking\u2026, level %1")
                         : QStringLiteral("computer plays Player 2, level %1"))
        .arg(playingLevel);
}

void ComputerTurn::poll()
{
    const bool allowed = !controls.mayPlay || controls.mayPlay();
    if (ownsTurn() && !game.ballsMoving && !search->isRunning() && !turn && allowed) {
        startSearch();
    }
}

void ComputerTurn::startSearch()
{
    const ComputerPlayer::Settings settings = settingsFor(game);
    searchedHeading = settings.cueHeading;
    search->start(game, settings,
                  [this](const ComputerPlayer::Choice& choice) { searchDone(choice); });
    controls.repaint();
}

void ComputerTurn::searchDone(const ComputerPlayer::Choice& choice)
{
    shot = choice.shot;
    turn.emplace(searchedHeading, shot.heading, turnSteps);
    stepsMade = 0;
    turnTimer->start(Game::animationIntervalMs);
    controls.repaint();
}

void ComputerTurn::turnStep()
{
    if (!turn || !ownsTurn() || game.ballsMoving) {
        cancel();
        return;
    }
    if (controls.mayPlay && !controls.mayPlay()) {
        return;
    }
    game.rotateCue(turn->angles()[std::size_t(stepsMade)]);
    ++stepsMade;
    controls.repaint();
    if (stepsMade == int(turn->angles().size())) {
        strike();
    }
}

void ComputerTurn::strike()
{
    turnTimer->stop();
    turn.reset();
    // As a player does: the slider's handle, its release, the right button.
    controls.showStrength(shot.strength);
    game.setStrength(shot.strength);
    if (controls.strokeStarting) {
        controls.strokeStarting();
    }
    game.shoot();
}
