/*
 * Sets up, copies, aims and shows the table, apart from the simulation and the rules. The cue's
 * direction carries both aim and strength: its heading is the aim and its length the stroke in cm
 * per sub-step, so turning must keep the length and setting the strength must keep the heading.
 * Both a restart and a copy replace the balls and cuboids and then call forgetTable, so that the
 * simulation keeps nothing about the former ones.
 */
#include "game/game.h"

#include "game/gameview.h"
#include "geometry/assertion.h"
#include "geometry/singlemath.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace {

// The stroke length set at every restart, cm per sub-step.
constexpr float restartStrokeLength = 2.5f;

// Strength 1 to 100 maps onto 0.1785 to 3.0 cm per sub-step: this many cm
// per 100 strength, above this least length.
constexpr double strokePerHundred = 2.85;
constexpr double strokeBase = 0.15;

} // namespace

void Game::copyTableFrom(const Game& other)
{
    groupState = other.groupState;
    currentPlayer = other.currentPlayer;
    whitePocketed = other.whitePocketed;
    opponentBallPocketed = other.opponentBallPocketed;
    ownBallPocketed = other.ownBallPocketed;
    balls = other.balls;
    cuboids = other.cuboids;
    setup = other.setup;
    cue = other.cue;
    ballsMoving = other.ballsMoving;
    // As after a restart: the copy may replace a table whose balls and
    // boxes the simulation followed, even mid-shot.
    forgetTable();
}

void Game::restart()
{
    // Loading appends to both lists, so without emptying them a restart would lay a second table
    // over the first.
    balls.clear();
    cuboids.clear();
    setup.load(balls, cuboids);
    forgetTable();
    const Ball* white = getWhite();
    if (!white) {
        throw std::runtime_error("No white ball found");
    }
    ballsMoving = false;
    cue.setDirection(Vector(restartStrokeLength, 0.0f, 0.0f));
    cue.setPosition(white->getPosition());
    whitePocketed = false;
    // The 1 is the white ball; the black and numbers outside 0 to 15 are in neither count, hence
    // "at least".
    KESTRUNE_ASSERT(balls.size() >=
                        static_cast<std::size_t>(setup.countOfSolids + setup.countOfStripes + 1),
                    "balls.size() >= setup.countOfSolids+setup.countOfStripes + 1");
    groupState = OpenTable;
    currentPlayer = 1;
    // The first restart runs while the game is built, before any view (and
    // GL context) exists; the view's initialisation sets the same black.
    if (glWidget) {
        glWidget->setClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    }
}

Ball* Game::getWhite()
{
    return const_cast<Ball*>(static_cast<const Game*>(this)->getWhite());
}

const Ball* Game::getWhite() const
{
    for (const Ball& ball : balls) {
        if (ball.isWhite()) {
            return &ball;
        }
    }
    return nullptr;
}

void Game::rotateCue(float angle)
{
    // A turn about the vertical axis, counter-clockwise for a positive angle: (2.5, 0) turned a
    // quarter becomes (0, 2.5).
    const Vector d = cue.getDirection();
    const float s = singlemath::sin(angle);
    const float c = singlemath::cos(angle);
    const float newY = d.x * s + d.y * c;
    const float newX = d.x * c - d.y * s;
    cue.setDirection(Vector(newX, newY, 0.0f));
    followCamera();
}

void Game::setStrength(int s)
{
    // Strength 50 gives 50 * 2.85 / 100 + 0.15 = 1.575.
    const float length = static_cast<float>(s * strokePerHundred / 100 + strokeBase);
    cue.setDirection(cue.getDirection().normalized() * length);
}

int Game::strokeStrength() const
{
    const double length = double(cue.getDirection().length());
    // The inverse of setStrength, rounded because the float length rarely gives back a whole
    // number; the restart's 2.5 gives 82.46, so 82.
    return static_cast<int>(std::lround((length - strokeBase) * 100 / strokePerHundred));
}

void Game::drawAll() const
{
    for (const Ball& ball : balls) {
        ball.draw();
    }
    for (const Cuboid& cuboid : cuboids) {
        cuboid.draw();
    }
    if (!ballsMoving && !isOver()) {
        cue.draw();
    }
}

Game::Camera Game::topCamera()
{
    return {Point(0.0f, 0.0f, topViewHeight), Point(0.0f, 0.0f, 0.0f), Vector(0.0f, 1.0f, 0.0f)};
}

void Game::toggleView()
{
    if (topView) {
        // Cleared first, since followCamera returns at once while the top view is on.
        topView = false;
        followCamera();
    } else {
        topView = true;
        const Camera top = topCamera();
        glWidget->setCamera(top.eye, top.center, top.up);
    }
    glWidget->updateGL();
}

void Game::followCamera()
{
    // The top view is on from the start, so a game without a view can turn its cue without
    // reaching glWidget.
    if (topView) {
        return;
    }
    const Ball* white = getWhite();
    if (!white) {
        return;
    }
    const Point center = white->getPosition();
    const Point viewer = center + cue.getDirection().normalized() * -followDistance +
                         Vector(0.0f, 0.0f, followHeight);
    glWidget->setCamera(viewer, center, Vector(0.0f, 0.0f, 1.0f));
}

bool Game::isOver() const
{
    // Relies on the four outcome codes being consecutive, 3 to 6.
    return groupState >= RedWins && groupState <= ShooterLoses;
}
