// The fixed-step simulation of a shot: sub-steps, the collision search and
// the end of the shot.

#include "game/contactimpact.h"
#include "game/game.h"
#include "game/gameview.h"
#include "game/whitespot.h"
#include "geometry/assertion.h"
#include "objects/insidecuboidexception.h"
#include "physics/collision.h"
#include "physics/stepcache.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// The earliest contact found so far in one pass of the collision search,
// by list positions (-1 for none).
struct Game::EarliestContact {
    // Sub-steps back from the end of the latest sub-step; 0 for none.
    float time = 0.0f;
    bool ballLast = false;
    int last_i = -1;
    int last_k = -1;
    int last_j = -1;
    // The ball-cuboid contact as the cuboid reported it.
    Collision lastCollision;

    void forgetPositions()
    {
        last_i = -1;
        last_k = -1;
        last_j = -1;
    }
};

// A game and its step cache are made and unmade together, here, where the
// cache is known.
Game::Game(const std::string& fileName) : setup(fileName), stepCache(std::make_unique<StepCache>())
{
    restart();
    topView = true;
}

Game::Game(Scratch) : setup(GameSetup::noFile), stepCache(std::make_unique<StepCache>()) {}

Game::~Game() = default;

void Game::ballsChanged()
{
    stepCache->forget();
}

void Game::forgetTable()
{
    stepCache->forgetTable(balls.size());
}

void Game::timerStep()
{
    // A restart during a shot leaves the timer running; with no shot to
    // simulate, nothing else would ever stop it.
    if (!ballsMoving) {
        glWidget->stopAnimationTimer();
    }
    for (int made = 0; ballsMoving && made < subStepsPerTick; ++made) {
        subStep();
    }
    followCamera();
}

void Game::subStep()
{
    stepCache->knowFor(balls, cuboids);
    moveChangingBalls(1.0f);
    resolveCollisions();
    const int stillMoving = pocketAndDamp();
    if (stillMoving == 0 && !isOver()) {
        endShot();
    }
    if (ballsMoving) {
        stepCache->endSubStep(balls);
    } else {
        // The shot is over (a put-back white ball may have joined): the
        // next one surveys the balls again.
        ballsChanged();
    }
    observers.subStepDone();
}

void Game::moveChangingBalls(float fraction)
{
    // The settled balls would keep every bit (see ChangingBalls::isSettled).
    for (const int b : stepCache->changingBalls()) {
        balls[static_cast<std::size_t>(b)].move(fraction);
    }
}

int Game::pocketAndDamp()
{
    // The balls in list order, as the full walk meets them; the settled
    // ones lie on the table, and damping leaves them as they are, at rest
    // (see ChangingBalls::isSettled). A pocketed ball leaves both lists and
    // the next changing ball takes its place.
    int moving = 0;
    const std::vector<int>& changing = stepCache->changingBalls();
    std::size_t place = 0;
    while (place < changing.size()) {
        const int i = changing[place];
        Ball& ball = balls[static_cast<std::size_t>(i)];
        if (ball.isOffTable()) {
            observers.ballPocketed(ball);
            pocketBall(i);
            stepCache->ballErased(balls, i);
            continue;
        }
        ball.damp(friction);
        if (ball.isMoving()) {
            ++moving;
        }
        ++place;
    }
    return moving;
}

void Game::endShot()
{
    glWidget->stopAnimationTimer();
    ballsMoving = false;
    if (whitePocketed) {
        const Ball white = GameSetup::defaultWhiteBall();
        balls.push_back(GameSetup::whiteBallAt(WhiteSpot::find(white, balls, cuboids)));
    }
    if (whitePocketed || opponentBallPocketed || !ownBallPocketed) {
        switchPlayer();
    }
    updateStatus();
    const Ball* white = getWhite();
    KESTRUNE_ASSERT(white, "getWhite()");
    if (white) {
        cue.setPosition(white->getPosition());
    }
}

void Game::moveBalls(float fraction)
{
    for (Ball& ball : balls) {
        ball.move(fraction);
    }
}

void Game::resolveCollisions()
{
    if (!ballsMoving) {
        return;
    }
    stepCache->knowFor(balls, cuboids);
    EarliestContact contact;
    int passes = 0;
    bool passWanted = true;
    // Whether the last pass resolved a contact and kept every ball in its
    // list position, and the balls whose velocities that contact changed.
    bool listKept = false;
    int changedBall = -1;
    int changedOther = -1;
    while (passWanted) {
        contact.time = 0.0f;
        if (listKept) {
            stepCache->collectCandidatesAfterContact(balls, changedBall, changedOther);
        } else {
            stepCache->collectCandidates(balls);
        }
        const std::size_t ballCount = balls.size();
        try {
            findEarliestContact(contact);
        } catch (const insideCuboidException& inside) {
            // The rest of the pass is dropped; what was found so far counts.
            removeBallInside(inside.ball, contact);
        }
        passWanted = contact.time < 0.0f;
        if (passWanted) {
            listKept = balls.size() == ballCount;
            changedBall = contact.last_i;
            changedOther = contact.ballLast ? contact.last_k : -1;
            resolveContact(contact);
            contact.forgetPositions();
        }
        ++passes;
        if (passes >= maximumPasses && passWanted) {
            passWanted = false;
            observers.passesExhausted();
        }
    }
}

void Game::findEarliestContact(EarliestContact& contact)
{
    // The full scan visits, for each ball i ascending, its pairs with the
    // balls k > i ascending and then its cuboids j ascending. Only the
    // candidates can give a contact (see ContactCandidates); they are
    // visited in the same order, and so are the boxes that may touch the
    // ball.
    const ContactCandidates& candidates = stepCache->candidates();
    const std::vector<int>& moving = candidates.movingBalls();
    const std::size_t pairCount = candidates.pairCount();
    constexpr int none = std::numeric_limits<int>::max();
    std::size_t nextPair = 0;
    std::size_t nextMoving = 0;
    for (;;) {
        const int pairBall = nextPair < pairCount ? candidates.pair(nextPair).i : none;
        const int movingBall = nextMoving < moving.size() ? moving[nextMoving] : none;
        const int i = std::min(pairBall, movingBall);
        if (i == none) {
            return;
        }
        for (; nextPair < pairCount && candidates.pair(nextPair).i == i; ++nextPair) {
            considerBallPair(i, candidates.pair(nextPair).k, contact);
        }
        if (movingBall == i) {
            considerBallCuboids(i, contact);
            ++nextMoving;
        }
    }
}

void Game::considerBallPair(int i, int k, EarliestContact& contact)
{
    if (i == contact.last_i && k == contact.last_k) {
        return;
    }
    const Ball& ball = balls[static_cast<std::size_t>(i)];
    const Ball& other = balls[static_cast<std::size_t>(k)];
    if (!other.isNear(ball)) {
        return;
    }
    const float t = ball.timeOfImpact(other);
    // Only strictly earlier contacts replace the recorded one, so among
    // equal times the first met wins.
    if (t < contact.time) {
        contact.time = t;
        contact.ballLast = true;
        contact.last_i = i;
        contact.last_k = k;
    }
}

void Game::considerBallCuboids(int i, EarliestContact& contact)
{
    // The boxes in ascending order, passing over the banded boxes out of
    // reach, which would answer the empty record (see BoxBands): first the
    // ones with a bit, lowest bit first, then every later box.
    std::uint64_t toTest = stepCache->boxBands().boxesToTest(balls[static_cast<std::size_t>(i)]);
    while (toTest != 0) {
        considerBallCuboid(i, __builtin_ctzll(toTest), contact);
        toTest &= toTest - 1u;
    }
    const int cuboidCount = static_cast<int>(cuboids.size());
    for (int j = BoxBands::maskedBoxes; j < cuboidCount; ++j) {
        considerBallCuboid(i, j, contact);
    }
}

void Game::considerBallCuboid(int i, int j, EarliestContact& contact)
{
    if (i == contact.last_i && j == contact.last_j) {
        return;
    }
    Ball& ball = balls[static_cast<std::size_t>(i)];
    const Cuboid& cuboid = cuboids[static_cast<std::size_t>(j)];
    if (!cuboid.isNear(ball)) {
        return;
    }
    const Collision c = cuboid.detectCollision(ball);
    if (c.isNull()) {
        return;
    }
    const float t = c.getTime();
    if (t < contact.time) {
        contact.time = t;
        contact.ballLast = false;
        contact.last_i = i;
        contact.last_j = j;
        contact.lastCollision = c;
    }
}

void Game::resolveContact(EarliestContact& contact)
{
    // Every ball goes back to the moment of contact, the contact changes the
    // velocities, and every ball goes forward again to the end of the
    // sub-step; the settled balls would keep every bit, and the contact's
    // balls, whose velocities it sets, join the changing ones.
    const int other = contact.ballLast ? contact.last_k : contact.last_j;
    observers.contactResolved(contact.ballLast, contact.last_i, other, contact.time);
    if (contact.last_i != -1) {
        stepCache->ballHit(contact.last_i);
    }
    if (contact.ballLast && contact.last_k != -1) {
        stepCache->ballHit(contact.last_k);
    }
    moveChangingBalls(contact.time);
    // Heard with the balls at the moment of contact, before it acts.
    if (!observers.empty() && contact.last_i != -1 && other != -1) {
        observers.contactMet(impactOf(contact));
    }
    KESTRUNE_ASSERT(contact.last_i != -1, "last_i != -1");
    if (contact.ballLast) {
        KESTRUNE_ASSERT(contact.last_k != -1, "last_k != -1");
        if (contact.last_i != -1 && contact.last_k != -1) {
            Collision col(&balls[static_cast<std::size_t>(contact.last_i)],
                          &balls[static_cast<std::size_t>(contact.last_k)], 0.0f);
            col.respond();
        }
    } else {
        KESTRUNE_ASSERT(contact.last_j != -1, "last_j != -1");
        if (contact.last_i != -1 && contact.last_j != -1) {
            contact.lastCollision.respond();
        }
    }
    moveChangingBalls(-contact.time);
}

ContactImpact Game::impactOf(const EarliestContact& contact) const
{
    // Reads the balls and the contact record only: the listener's figures
    // take no part in the simulation.
    const Ball& ball = balls[static_cast<std::size_t>(contact.last_i)];
    ContactImpact impact =
        contact.ballLast
            ? ContactImpact::ofPair(ball, balls[static_cast<std::size_t>(contact.last_k)])
            : ContactImpact::ofWall(ball, contact.lastCollision.getPlane());
    impact.ball = contact.last_i;
    impact.other = contact.ballLast ? contact.last_k : contact.last_j;
    impact.time = contact.time;
    return impact;
}

void Game::removeBallInside(const Ball* inside, EarliestContact& contact)
{
    std::size_t removed = 0;
    while (removed < balls.size() && !(balls[removed] == *inside)) {
        ++removed;
    }
    if (removed == balls.size()) {
        return;
    }
    observers.ballRemovedInside(balls[removed]);
    if (balls[removed].isWhite()) {
        // Counts as pocketed: it comes back at the end of the shot.
        whitePocketed = true;
    }
    balls.erase(balls.begin() + static_cast<std::ptrdiff_t>(removed));
    stepCache->ballErased(balls, static_cast<int>(removed));
    keepContactAfterRemoval(static_cast<int>(removed), contact);
}

void Game::keepContactAfterRemoval(int removed, EarliestContact& contact)
{
    if (contact.time >= 0.0f) {
        return;
    }
    const bool involvesRemoved =
        contact.last_i == removed || (contact.ballLast && contact.last_k == removed);
    if (involvesRemoved) {
        contact.time = 0.0f;
        contact.forgetPositions();
        return;
    }
    // The balls behind the removed one moved down one place.
    if (contact.last_i > removed) {
        --contact.last_i;
    }
    if (contact.ballLast && contact.last_k > removed) {
        --contact.last_k;
    }
    if (!contact.ballLast) {
        // The record's ball pointer designated a list slot, which now holds
        // another ball (or lies past the end): point it at the same ball.
        const Collision& old = contact.lastCollision;
        contact.lastCollision = Collision(&balls[static_cast<std::size_t>(contact.last_i)],
                                          old.getPlane(), old.getTime());
    }
}
