#pragma once

#include "game/gameobserver.h"

#include <vector>

class Game;

// What the table's news needs of a shot that the game does not keep: the
// numbers of the balls that dropped, in the order they dropped, and the
// group the shooter held when the black ball dropped (which decides who
// won "Red WINS" or "Blue WINS"). It listens to the game as its observer;
// the game plays the same with it.
class ShotRecord : public GameObserver {
public:
    explicit ShotRecord(const Game& game) : game(game) {}

    void subStepDone() override;
    void ballPocketed(const Ball& ball) override;

    // A restart: no shot yet.
    void clear();

    // Whether a shot has been played since the last restart, and how many.
    bool hasShot() const { return shot; }
    int shotCount() const { return shots; }
    const std::vector<int>& droppedBalls() const { return dropped; }
    // The game's groupState just before the black ball dropped; -1 when it
    // has not dropped since the last restart.
    int groupAtBlack() const { return blackGroup; }

private:
    // The first news of a shot after the balls were at rest starts it.
    void startShotIfNew();

    const Game& game;
    bool shot = false;
    int shots = 0;
    bool atRest = true;
    std::vector<int> dropped;
    int blackGroup = -1;
};
