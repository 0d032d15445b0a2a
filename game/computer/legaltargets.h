#pragma once

#include <vector>

class Ball;
class Game;

// The balls the player to shoot may pot first: any object ball of a group
// on an open table, the own group's balls, and the black once the own
// group (on an open table: both groups) has left the table. In list order.
class LegalTargets {
public:
    static std::vector<const Ball*> of(const Game& game);
};
