#include "view/backgroundchoice.h"

#include "game/game.h"

#include <atomic>
#include <thread>

struct BackgroundChoice::Search {
    std::unique_ptr<Game> table;
    std::atomic<bool> cancelled{false};
    std::thread thread;

    ~Search()
    {
        cancelled = true;
        if (thread.joinable()) {
            thread.join();
        }
    }
};

BackgroundChoice::BackgroundChoice(QObject* parent) : QObject(parent) {}

BackgroundChoice::~BackgroundChoice()
{
    // While this object is whole: the thread may still post its result.
    cancel();
}

void BackgroundChoice::start(const Game& game, const ComputerPlayer::Settings& settings, Done then)
{
    cancel();
    done = std::move(then);
    search = std::make_unique<Search>();
    search->table = std::make_unique<Game>(Game::Scratch{});
    search->table->copyTableFrom(game);
    const unsigned searched = generation;
    Search& running = *search;
    running.thread = std::thread([this, settings, searched, &running] {
        const ComputerPlayer::Choice choice =
            ComputerPlayer(settings).choose(*running.table, &running.cancelled);
        if (!choice.cancelled) {
            QMetaObject::invokeMethod(
                this, [this, searched, choice] { finished(searched, choice); },
                Qt::QueuedConnection);
        }
    });
}

void BackgroundChoice::cancel()
{
    ++generation;
    // Joins the thread: the search stops before its next simulation.
    search.reset();
}

void BackgroundChoice::finished(unsigned searched, const ComputerPlayer::Choice& choice)
{
    if (searched != generation) {
        return;
    }
    search.reset();
    // The callback may start the next search, which replaces `done`.
    const Done then = done;
    then(choice);
}
