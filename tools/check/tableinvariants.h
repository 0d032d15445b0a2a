#pragma once

#include <string>
#include <vector>

class Ball;
class Game;

// What must hold of a game's table, each failure in one wording: the soak,
// the fuzz target and the whole-game tests check the same things.
class TableInvariants {
public:
    // Two balls overlapping by more than this, cm, count as fused: more than
    // the default rack's own tightest pair (0.1 cm at most).
    static constexpr float deepOverlap = 0.1f;

    // Between sub-steps: every centre and velocity is finite. Empty when
    // all holds.
    static std::string afterSubStep(const Game& game);

    // At the end of a shot: the balls rest on the table, the counts of
    // solids and stripes match the table, a white ball is on it with the
    // cue at it (unless the game is over), no white put back overlaps a
    // ball, and the label reads what the game's state says. The texts of
    // the failures found.
    static std::vector<std::string> afterShot(const Game& game, const std::string& label);

    // A white put back at the end of the shot overlaps a ball although a
    // free point was to be had. Empty when not.
    static std::string putBackOverlap(const Game& game);

    // The deepest overlap of two balls on the table, cm (0 for none).
    static float deepestOverlap(const std::vector<Ball>& balls);

    // How high the lowest point of the highest ball on the table stands
    // above the cloth (z = 0), cm: its centre's height less its radius (0
    // for none, and for balls that all rest on the cloth).
    static float highestAboveCloth(const std::vector<Ball>& balls);

    // The player label for the game's state.
    static std::string expectedLabel(const Game& game);
};
