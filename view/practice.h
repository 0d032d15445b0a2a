#pragma once

#include "game/shothistory.h"

#include <functional>

class ComputerTurn;
class Game;
class Point;
class ShotRecord;

// Taking moves back and playing them again in the window (Ctrl+Z and
// Ctrl+Shift+Z), around the game's history. Against the computer a
// take-back goes back to before the person's last move, the computer's
// reply with it, and the computer starts no search while moves taken back
// can still be played again. The history can be switched off for a game
// whose other player is elsewhere.
class Practice {
public:
    struct Controls {
        // Moves the slider's handle to a strength, 1 to 100.
        std::function<void(int)> showStrength;
    };

    Practice(Game& game, ComputerTurn& computer, ShotRecord& record, Controls controls);

    // Every stroke from rest, by a player or the computer, just before it.
    void strokeStarting();
    // A restart or another table.
    void clear();

    void takeBack();
    void playAgain();
    // Puts the white ball at `centre`, a free point (WhitePlacement), as a
    // move of its own that a take-back gives back.
    void placeWhite(const Point& centre);

    // Take-backs, plays again and placing the white ball by hand.
    void setEnabled(bool enabled) { history.setEnabled(enabled); }
    bool isEnabled() const { return history.isEnabled(); }
    // The computer may start a search: no move is waiting to be played again.
    bool computerMayStart() const { return !history.canPlayAgain(); }

    ShotHistory history;

private:
    // After the table changed under the computer and the news.
    void tableRestored();

    Game& game;
    ComputerTurn& computer;
    ShotRecord& record;
    Controls controls;
};
