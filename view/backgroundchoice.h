#pragma once

#include "game/computer/computerplayer.h"

#include <QObject>

#include <functional>
#include <memory>

class Game;

// One search of the computer player at a time, on a thread of its own and
// on a copy of the table taken on the window's thread when it starts. Its
// choice comes back on the window's thread, unless the search was
// cancelled or another started first.
class BackgroundChoice : public QObject {
public:
    using Done = std::function<void(const ComputerPlayer::Choice&)>;

    explicit BackgroundChoice(QObject* parent);
    // Cancels a search and waits for it: at most one simulation.
    ~BackgroundChoice() override;

    void start(const Game& game, const ComputerPlayer::Settings& settings, Done done);
    // The search, if any, stops before its next simulation and its result
    // is dropped.
    void cancel();
    bool isRunning() const { return static_cast<bool>(search); }

private:
    struct Search;

    void finished(unsigned generation, const ComputerPlayer::Choice& choice);

    // Raised by every start and cancel, so that a late result is dropped.
    unsigned generation = 0;
    std::unique_ptr<Search> search;
    Done done;
};
