#pragma once

class Game;
class Point;

// The white ball put on the table by hand, for practice: only at rest in a
// game that goes on, and only on a point that is free as the put-back of a
// lost white ball judges one (WhiteSpot::isFree: no ball overlaps it, no
// box holds it), with the whole ball on the cloth.
class WhitePlacement {
public:
    // Whether the game's white ball may be put with its centre at `centre`
    // (cm; its height is the ball's own).
    static bool isFree(const Game& game, const Point& centre);
    // Puts it there: the same ball, at rest, at the same place in the list;
    // the cue is laid at it as after a shot.
    static void apply(Game& game, const Point& centre);
    // The white ball's centre if it were put at the table point (x, y).
    static Point centreAt(const Game& game, float x, float y);
};
