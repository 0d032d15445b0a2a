#pragma once

#include <cstddef>
#include <vector>

class Game;
class Point;

// The tables a game was in before each of its moves since the last restart,
// for taking moves back and playing them again. A move is a shot, or a
// practice move that puts the white ball somewhere by hand. Each table is
// kept as a copy of the game (Game::copyTableFrom): the balls, the boxes,
// the state of play and the cue with its heading and strength, so that a
// take-back gives back those exact bits, and a shot played again from them
// runs exactly as it did.
class ShotHistory {
public:
    ShotHistory();
    ~ShotHistory();
    ShotHistory(const ShotHistory&) = delete;
    ShotHistory& operator=(const ShotHistory&) = delete;

    // Take-backs and plays again are allowed; on at the start. Off (a game
    // whose other player is elsewhere) they do nothing, while the moves are
    // still recorded for watching the last shot again.
    void setEnabled(bool enabled) { allowed = enabled; }
    bool isEnabled() const { return allowed; }

    // `game` is about to be struck from rest: its table is kept, and the
    // moves taken back before can no longer be played again.
    void recordShot(const Game& game);
    // Puts the game's white ball at `centre` by hand (WhitePlacement), a
    // move that a take-back gives back like a shot. The caller has found the
    // point free.
    void placeWhite(Game& game, const Point& centre);
    // A restart or another table: nothing to take back.
    void clear();

    bool canTakeBack() const;
    bool canPlayAgain() const;
    // Gives `game` the table before its last move (stopping a shot that
    // still rolls) and shows it: the player label, the background and the
    // camera. False, and nothing changed, when there is none.
    bool takeBack(Game& game);
    // Plays the move taken back last again from the table before it: the
    // shot is struck as it was (it runs as the first time, tick by tick),
    // the white ball put where it was put. False when there is none.
    bool playAgain(Game& game);

    // The table before the last shot kept (not taken back), or null; its
    // `topView` is the camera that shot was struck under.
    const Game* beforeLastShot() const;

private:
    struct Move;

    void keep(const Game& game, bool placement, const Point& centre);
    static void restore(Game& game, const Game& table);

    std::vector<Move> moves;
    // The moves kept: the first `played` of `moves`; the rest were taken
    // back and can be played again.
    std::size_t played = 0;
    bool allowed = true;
};
