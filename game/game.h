#pragma once

#include "game/gamesetup.h"
#include "objects/ball.h"
#include "objects/cue.h"
#include "objects/cuboid.h"

#include <string>
#include <vector>

class GameObserver;
class GameView;

// The table and the flow of an eight-ball game between two players at one
// computer. The operations of the shot and the rules live in game/, those of
// the simulation in physics/.
class Game {
public:
    // groupState codes; 3 to 6 mean the game is over until a restart.
    enum : int {
        OpenTable = 0,
        ShooterHasSolids = 1,
        ShooterHasStripes = 2,
        RedWins = 3,
        BlueWins = 4,
        ShooterWins = 5,
        ShooterLoses = 6,
    };

    explicit Game(const std::string& fileName);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Table, aiming and camera.
    void restart();
    // The first white ball in the list, or null.
    Ball* getWhite();
    void rotateCue(float angle);
    void setStrength(int s);
    void drawAll() const;
    void toggleView();
    void followCamera();
    bool isOver() const;

    // The shot.
    void shoot();

    // Rules.
    void pocketBall(int i);
    void switchPlayer();
    void showOutcome();
    void updateStatus();

    // Simulation.
    void timerStep();
    // One sub-step: move, resolve contacts, pocket and damp, end the shot at
    // rest. timerStep makes up to three of them.
    void subStep();
    void moveBalls(float fraction);
    void resolveCollisions();

    int groupState = OpenTable;
    int currentPlayer = 1;
    bool whitePocketed = false;
    bool opponentBallPocketed = false;
    bool ownBallPocketed = false;
    bool topView = true;
    std::vector<Ball> balls;
    std::vector<Cuboid> cuboids;
    GameSetup setup;
    Cue cue;
    bool ballsMoving = false;
    GameView* glWidget = nullptr;
    // Not part of the game's state: a tool's listener, or null.
    GameObserver* observer = nullptr;
};
