#pragma once

class Game;

// How good a table at rest is for the player to shoot, without playing:
// the ease of their easiest pot by the ghost-ball rule, 0 (none) to below
// 1 (straight, short and clear).
class PositionValue {
public:
    static double of(const Game& game);
};
