/*
 * Carries the computer's turn from one step to the next: the poll timer starts a search, its
 * thread queues the choice back to this object's thread, the turn timer then applies one cue angle
 * per tick, and the tick with the last angle strikes. A shot being chosen shows as a set `search`,
 * a cue being turned as a set `turn`, and polling starts nothing while either is set. The search
 * thread works on the copied table, not on `game`.
 */
#include "view/computerturn.h"

#include "game/game.h"

#include <QTimer>

// The search runs on its own thread on a copy of the table, taken on the
// window's thread when it starts.
struct ComputerTurn::Search {
    std::unique_ptr<Game> table;
    std::atomic<bool> cancelled{false};
    std::thread thread;

    // The flag goes up before the join to keep the wait short. Members die after this body, so the
    // thread's references to `table` and `cancelled` hold until it ends.
    ~Search()
    {
        cancelled = true;
        if (thread.joinable()) {
            thread.join();
        }
    }
};

ComputerTurn::ComputerTurn(Game& game, Controls controls, QObject* parent)
    : QObject(parent), game(game), controls(std::move(controls)), pollTimer(new QTimer(this)),
      turnTimer(new QTimer(this))
{
    connect(pollTimer, &QTimer::timeout, this, [this] { poll(); });
    connect(turnTimer, &QTimer::timeout, this, [this] { turnStep(); });
}

ComputerTurn::~ComputerTurn()
{
    // While this object is whole: the thread may still post its result.
    stopSearch();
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

bool ComputerTurn::ownsTurn() const
{
    return on && !game.isOver() && game.currentPlayer == computerPlayer;
}

void ComputerTurn::cancel()
{
    // Joining the thread does not recall a result it has already queued. A search begun at
    // generation 4 finds 5 here, and searchDone drops its choice.
    ++generation;
    stopSearch();
    turnTimer->stop();
    turn.reset();
}

QString ComputerTurn::cornerText() const
{
    if (!on) {
        return QString();
    }
    return isThinking() ? QStringLiteral("thinking\u2026")
                        : QStringLiteral("computer plays Player 2");
}

void ComputerTurn::poll()
{
    const bool allowed = !controls.mayPlay || controls.mayPlay();
    if (ownsTurn() && !game.ballsMoving && !search && !turn && allowed) {
        startSearch();
    }
}

void ComputerTurn::startSearch()
{
    search = std::make_unique<Search>();
    search->table = std::make_unique<Game>(Game::Scratch{});
    search->table->copyTableFrom(game);
    ComputerPlayer::Settings settings;
    searchedHeading = CueTurn::headingOf(game);
    settings.cueHeading = searchedHeading;
    settings.turnSteps = turnSteps;
    const unsigned searched = generation;
    Search& running = *search;
    running.thread = std::thread([this, settings, searched, &running] {
        const ComputerPlayer::Choice choice =
            ComputerPlayer(settings).choose(*running.table, &running.cancelled);
        if (!choice.cancelled) {
            QMetaObject::invokeMethod(
                this, [this, searched, choice] { searchDone(searched, choice); },
                Qt::QueuedConnection);
        }
    });
    controls.repaint();
}

void ComputerTurn::searchDone(unsigned searched, const ComputerPlayer::Choice& choice)
{
    if (searched != generation) {
        return;
    }
    stopSearch();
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
    // The timer keeps running and `stepsMade` stays, so the turn resumes at the same angle.
    if (controls.mayPlay && !controls.mayPlay()) {
        return;
    }
    game.rotateCue(turn->angles()[std::size_t(stepsMade)]);
    ++stepsMade;
    controls.repaint();
    // With 35 angles, indices 0 to 34 are applied and the tick that makes `stepsMade` 35 also
    // strikes, the cue then standing at the last angle.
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

void ComputerTurn::stopSearch()
{
    // Joins the thread: the search stops before its next simulation.
    search.reset();
}
