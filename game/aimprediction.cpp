#include "game/aimprediction.h"

#include "game/game.h"
#include "game/gameobserver.h"
#include "game/gameview.h"
#include "game/observerscope.h"

#include <cstddef>

namespace {

// Notes the first contact that involves the white ball, with both balls'
// centres at that moment, and their directions just after its response:
// at the next contact of the sub-step or at its end, whichever comes
// first, before a tight rack passes the push on.
class FirstContact : public GameObserver {
public:
    FirstContact(const Game& game, int white) : game(game), white(white) {}

    void contactResolved(bool ballPair, int i, int other, float time) override
    {
        if (found) {
            takeDirections();
            return;
        }
        if (i != white && !(ballPair && other == white)) {
            return;
        }
        found = true;
        isBallPair = ballPair;
        otherIndex = i == white ? other : i;
        otherId = ballPair ? game.balls[static_cast<std::size_t>(otherIndex)].getId() : -1;
        // The balls stand at the end of the sub-step; `time` (0 to -1)
        // takes them back to the contact.
        whiteCentre = centreAt(white, time);
        if (ballPair) {
            otherCentre = centreAt(otherIndex, time);
        }
    }
    void subStepDone() override
    {
        if (found) {
            takeDirections();
        }
    }
    void ballPocketed(const Ball& ball) override
    {
        if (!found && &ball == &game.balls[static_cast<std::size_t>(white)]) {
            dropped = true;
            dropCentre = ball.getPosition();
        }
    }

    bool found = false;
    // The white ball left the table before any contact, at `dropCentre`.
    bool dropped = false;
    Point dropCentre;
    bool directionsTaken = false;
    bool isBallPair = false;
    int otherIndex = -1;
    Point whiteCentre;
    Point otherCentre;
    Vector whiteDirection;
    Vector otherDirection;

private:
    Point centreAt(int index, float time) const
    {
        const Ball& ball = game.balls[static_cast<std::size_t>(index)];
        return ball.getPosition() + ball.getVelocity() * time;
    }

    void takeDirections()
    {
        if (directionsTaken) {
            return;
        }
        directionsTaken = true;
        whiteDirection = directionOf(white, 0);
        if (isBallPair) {
            otherDirection = directionOf(otherIndex, otherId);
        }
    }

    // The unit direction in the table plane of the ball at `index`, when
    // it is still the ball numbered `id`; null otherwise or at rest.
    Vector directionOf(int index, int id) const
    {
        if (index < 0 || static_cast<std::size_t>(index) >= game.balls.size()) {
            return Vector();
        }
        const Ball& ball = game.balls[static_cast<std::size_t>(index)];
        const Vector v = ball.getVelocity();
        const Vector flat(v.x, v.y, 0.0f);
        return ball.getId() != id || flat.isNull() ? Vector() : flat.normalized();
    }

    const Game& game;
    int white;
    int otherId = -1;
};

// A shot's sub-steps before it ends by itself are far fewer: the slowest
// stroke comes to rest within about 650.
constexpr int subStepLimit = 100000;

int whiteIndexOf(const Game& game)
{
    const Ball* white = game.getWhite();
    return white ? static_cast<int>(white - game.balls.data()) : -1;
}

} // namespace

AimPrediction AimPrediction::of(const Game& game)
{
    AimPrediction prediction;
    const int white = whiteIndexOf(game);
    if (white < 0 || game.ballsMoving || game.isOver()) {
        return prediction;
    }
    const Ball& whiteBall = game.balls[static_cast<std::size_t>(white)];
    prediction.valid = true;
    prediction.whiteIndex = white;
    prediction.whiteStart = whiteBall.getPosition();
    prediction.whiteAtContact = whiteBall.getPosition();
    prediction.whiteRadius = whiteBall.getRadius();

    Game scratch(Game::Scratch{});
    // The scratch game shows nothing.
    GameView view;
    scratch.glWidget = &view;
    scratch.copyTableFrom(game);
    FirstContact first(scratch, white);
    const ObserverScope watching(scratch, first);

    scratch.shoot();
    for (int steps = 0;
         scratch.ballsMoving && !first.directionsTaken && !first.dropped && steps < subStepLimit;
         ++steps) {
        scratch.subStep();
    }
    if (first.dropped) {
        prediction.whitePocketed = true;
        prediction.whiteAtContact = first.dropCentre;
        return prediction;
    }
    if (!first.found) {
        prediction.whiteAtContact = scratch.balls[static_cast<std::size_t>(white)].getPosition();
        return prediction;
    }
    prediction.contact = first.isBallPair ? Contact::Ball : Contact::Cuboid;
    prediction.otherIndex = first.otherIndex;
    prediction.whiteAtContact = first.whiteCentre;
    prediction.otherCentre = first.otherCentre;
    prediction.whiteDirection = first.whiteDirection;
    prediction.otherDirection = first.otherDirection;
    return prediction;
}
