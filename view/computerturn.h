#pragma once

#include "game/computer/computerplayer.h"
#include "game/cueturn.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

class Game;
class QTimer;

// The computer playing Player 2 in the window, switched on and off by the
// C key. While on, whenever the balls rest, the game goes on and Player 2
// is to shoot, it chooses a shot on a copy of the table on a thread of its
// own, then plays it as a player would: the cue turns to the heading in
// small steps over 0.7 s, the slider's handle moves to the strength, and
// the strength is set and the shot struck. The game changes only through
// those operations. Off, it does nothing at all.
class ComputerTurn : public QObject {
    Q_OBJECT

public:
    static constexpr int computerPlayer = 2;
    // The cue's turn: this many steps, one every 20 ms.
    static constexpr int turnSteps = 35;

    struct Controls {
        // Moves the slider's handle to a strength, 1 to 100.
        std::function<void(int)> showStrength;
        // Repaints the view.
        std::function<void()> repaint;
        // Told just before the computer strikes, from rest.
        std::function<void()> strokeStarting;
        // Whether the computer may start a search or turn the cue now;
        // always when not given. Meanwhile a turn under way waits.
        std::function<bool()> mayPlay;
    };

    ComputerTurn(Game& game, Controls controls, QObject* parent);
    // Cancels a search and waits for it: at most one simulation.
    ~ComputerTurn() override;

    void toggle();
    bool isOn() const { return on; }
    bool isThinking() const { return static_cast<bool>(search); }
    // On, and Player 2 is to shoot in a game that goes on: player input
    // that aims or strikes from rest is not taken.
    bool ownsTurn() const;
    // A restart: the search, if any, is cancelled and its result dropped.
    void cancel();

    // The corner text while on, empty while off.
    QString cornerText() const;

private:
    struct Search;

    // Every 20 ms while on: starts a search when the computer is to shoot.
    void poll();
    void startSearch();
    void searchDone(unsigned generation, const ComputerPlayer::Choice& choice);
    void turnStep();
    void strike();
    void stopSearch();

    Game& game;
    Controls controls;
    bool on = false;
    // Raised by every cancel, so that a late result is dropped.
    unsigned generation = 0;
    std::unique_ptr<Search> search;
    QTimer* pollTimer;
    QTimer* turnTimer;
    // The shot being played: its turn and the step reached.
    std::optional<CueTurn> turn;
    int stepsMade = 0;
    // The cue's heading when the search began, degrees: the turn starts
    // there, as the search foresaw it.
    double searchedHeading = 0.0;
    Stroke shot;
};
