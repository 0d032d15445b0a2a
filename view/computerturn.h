#pragma once

#include "game/computer/computerplayer.h"
#include "game/cueturn.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class BackgroundChoice;
class Game;
class QTimer;

// The computer playing Player 2 in the window, switched on and off by the
// C key. While on, whenever the balls rest, the game goes on and Player 2
// is to shoot, it chooses a shot on a copy of the table on a thread of its
// own at its level, then plays it as a player would: the cue turns to the
// heading in small steps over 0.7 s, the slider's handle moves to the
// strength, and the strength is set and the shot struck. The game changes
// only through those operations. Off, it does nothing at all.
//
// The level is remembered in the user's settings (QSettings, the key
// "computer/level"), and nothing else is.
class ComputerTurn : public QObject {
    Q_OBJECT

public:
    static constexpr int computerPlayer = 2;
    // The cue's turn: this many steps, one every 20 ms.
    static constexpr int turnSteps = 35;
    // The level before any is chosen.
    static constexpr int defaultLevel = 5;
    static constexpr const char* levelSetting = "computer/level";

    struct Controls {
        // Moves the slider's handle to a strength, 1 to 100.
        std::function<void(int)> showStrength;
        // Repaints the view.
        std::function<void()> repaint;
        // The number of shots played since the last restart: with the
        // rack's seed it seeds the computer's hand.
        std::function<int()> shotNumber;
        // Told just before the computer strikes, from rest.
        std::function<void()> strokeStarting;
        // Whether the computer may start a search or turn the cue now;
        // always when not given. Meanwhile a turn under way waits.
        std::function<bool()> mayPlay;
    };

    // Reads the remembered level.
    ComputerTurn(Game& game, Controls controls, QObject* parent);
    ~ComputerTurn() override;

    void toggle();
    bool isOn() const { return on; }
    bool isThinking() const;
    // On, and Player 2 is to shoot in a game that goes on: player input
    // that aims or strikes from rest is not taken.
    bool ownsTurn() const;
    // A restart: the search, if any, is cancelled and its result dropped.
    void cancel();

    int level() const { return playingLevel; }
    // While on: plays at `level` from now (a search under way starts again
    // at it) and remembers it. Off, it does nothing.
    void setLevel(int level);
    // The settings the computer searches with on `game` as it is now.
    ComputerPlayer::Settings settingsFor(const Game& table) const;

    // The corner text while on, empty while off.
    QString cornerText() const;

private:
    // Every 20 ms while on: starts a search when the computer is to shoot.
    void poll();
    void startSearch();
    void searchDone(const ComputerPlayer::Choice& choice);
    void turnStep();
    void strike();

    Game& game;
    Controls controls;
    bool on = false;
    int playingLevel = defaultLevel;
    BackgroundChoice* search;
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
