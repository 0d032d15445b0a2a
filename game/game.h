#pragma once

#include "game/gameobservers.h"
#include "game/gamesetup.h"
#include "objects/ball.h"
#include "objects/cuboid.h"
#include "objects/cue.h"

#include <memory>
#include <string>
#include <vector>

class ContactImpact;
class GameView;
class StepCache;

// The table and the flow of an eight-ball game between two players at one
// computer. The operations of the shot and the rules live in game/, those of
// the simulation in physics/, with the constructors and the destructor,
// which make and unmake the simulation's step cache.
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

    // A shot's clock: an animation tick every 20 ms runs up to three
    // sub-steps, and a sub-step resolves at most 16 contacts (passes of the
    // collision search); contacts left over stay as overlaps.
    static constexpr int animationIntervalMs = 20;
    static constexpr int subStepsPerTick = 3;
    static constexpr int maximumPasses = 16;
    // Rolling friction: the share of its speed a ball keeps per sub-step.
    static constexpr float friction = 0.998f;
    // The cameras, cm: the top view's eye above the table's centre, and the
    // follow camera behind the white ball (against the aim) and above it.
    static constexpr float topViewHeight = 500.0f;
    static constexpr float followDistance = 250.0f;
    static constexpr float followHeight = 100.0f;
    // A camera: the eye and the centre it looks at, table coordinates in
    // cm, and the direction that is up on the screen.
    struct Camera {
        Point eye;
        Point center;
        Vector up;
    };
    // The top view: the eye topViewHeight above the table's centre, looking
    // down at it, +y up; the game toggles to it and the view starts with it.
    static Camera topCamera();

    explicit Game(const std::string& fileName);
    // A scratch game: it reads no file and lays no table and no rack, so it
    // holds no white ball until copyTableFrom fills it.
    struct Scratch {};
    explicit Game(Scratch);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Table, aiming and camera.
    void restart();
    // The first white ball in the list, or null.
    Ball* getWhite();
    const Ball* getWhite() const;
    void rotateCue(float angle);
    // The strengths a stroke is given, as the slider sets them; the
    // slider's positions, 0 to 99, are the strengths less one.
    static constexpr int weakestStrength = 1;
    static constexpr int strongestStrength = 100;
    static constexpr int strengthAtSlider(int position) { return position + 1; }
    void setStrength(int s);
    // The strength (weakestStrength to strongestStrength) nearest to the
    // stroke the next shot will use; the stroke set at a restart lies
    // between two (82.46).
    int strokeStrength() const;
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
    // The player label's text for an outcome code (3 to 6).
    static const char* outcomeText(int groupState);
    // The player (1 or 2) who won the game that is over, from the outcome
    // and `groupAtBlack`, the group state just before the black dropped
    // (ShotRecord keeps it): RedWins and BlueWins name the winning group,
    // not its player. 0 while the game goes on, or when a group won and
    // `groupAtBlack` names none.
    int winner(int groupAtBlack) const;
    void updateStatus();

    // Simulation.
    void timerStep();
    // One sub-step: move, resolve contacts, pocket and damp, end the shot at
    // rest. timerStep makes up to three of them.
    void subStep();
    void moveBalls(float fraction);
    void resolveCollisions();
    // To be called when other code than the simulation changes the balls
    // while a shot runs (a copy of them put back, a velocity set): the next
    // sub-step looks at every ball again instead of only the changing ones.
    void ballsChanged();

    // Makes this game's table and state of play those of `other`: every
    // field below except topView, glWidget and observers, so that a shot
    // struck here runs as it would there. The camera, the view and the
    // observers stay this game's own. A field added to the table belongs
    // here too.
    void copyTableFrom(const Game& other);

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
    // Not part of the game's state: the listeners to the simulation (the
    // view's shot record, a sound, a tool's recorder); none at the start.
    GameObservers observers;

private:
    struct EarliestContact;

    // The shot's two paths: finish a running one at once, or strike.
    void finishShot();
    void startShot();

    // Rules for the black ball and for a ball of a group.
    void pocketBlack();
    int outcomeOfBlack() const;
    void pocketGroupBall(int opponentGroup, int ownGroup);

    // moveBalls for the balls that can change; the others would keep their
    // bits.
    void moveChangingBalls(float fraction);
    // Pockets the balls off the table and damps the others; answers how
    // many still move.
    int pocketAndDamp();
    // At rest: stop, put a lost white ball back, pass the turn if due.
    void endShot();
    // A new table (a restart, a copy): the simulation knows nothing of it.
    void forgetTable();
    // One pass of the collision search, over the candidates collected for it.
    void findEarliestContact(EarliestContact& contact);
    void considerBallPair(int i, int k, EarliestContact& contact);
    void considerBallCuboids(int i, EarliestContact& contact);
    void considerBallCuboid(int i, int j, EarliestContact& contact);
    void resolveContact(EarliestContact& contact);
    // The contact as a listener hears it; the balls stand at its moment.
    ContactImpact impactOf(const EarliestContact& contact) const;
    // A ball found inside a cuboid leaves the table; the recorded contact
    // keeps designating the same balls, or is dropped when it involved it.
    void removeBallInside(const Ball* inside, EarliestContact& contact);
    void keepContactAfterRemoval(int removed, EarliestContact& contact);

    // Not part of the game's state: what the simulation keeps between
    // sub-steps to do less work. Made with the game, never null.
    std::unique_ptr<StepCache> stepCache;
};
