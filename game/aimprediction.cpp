#include "game/aimprediction.h"

#include "game/game.h"
#include "game/gameobserver.h"
#include "game/observerscope.h"
#include "game/scratchtable.h"

#include <cstddef>
#include <vector>

namespace {

// Follows one ball after the first contact: its centre at the end of every
// sub-step until it meets its next contact, comes to rest or drops. The
// ball is known by its list position, kept right as balls leave the list.
class Trail {
public:
    Trail(int index, const Point& start) : index(index) { path.centres.push_back(start); }

    bool isOver() const { return over; }
    int getIndex() const { return index; }
    const AimPrediction::Path& getPath() const { return path; }

    // Its next contact, with its centre at that moment.
    void meets(const Point& centre) { end(centre); }
    void subStepDone(const Game& game)
    {
        if (over) {
            return;
        }
        const Ball& ball = game.balls[static_cast<std::size_t>(index)];
        path.centres.push_back(ball.getPosition());
        over = !ball.isMoving() || !game.ballsMoving;
    }
    // The ball at `removed` is about to leave the list: off the table
    // (`dropped`, at `centre`) or from inside a box.
    void leaving(int removed, const Point& centre, bool dropped)
    {
        if (over) {
            return;
        }
        if (removed == index) {
            path.dropped = dropped;
            end(centre);
        } else if (removed < index) {
            --index;
        }
    }

private:
    void end(const Point& centre)
    {
        path.centres.push_back(centre);
        over = true;
    }

    int index;
    bool over = false;
    AimPrediction::Path path;
};

// Notes the first contact that involves the white ball, with both balls'
// centres at that moment, and their directions just after its response:
// at the next contact of the sub-step or at its end, whichever comes
// first, before a tight rack passes the push on. From that contact on it
// follows the white ball and the object ball.
class FirstContact : public GameObserver {
public:
    FirstContact(const Game& game, int white) : game(game), white(white) {}

    void contactResolved(bool ballPair, int i, int other, float time) override
    {
        if (found) {
            takeDirections();
            followContact(ballPair, i, other, time);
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
        trails.emplace_back(white, whiteCentre);
        if (ballPair) {
            otherCentre = centreAt(otherIndex, time);
            trails.emplace_back(otherIndex, otherCentre);
        }
    }
    void subStepDone() override
    {
        if (found) {
            takeDirections();
        }
        for (Trail& trail : trails) {
            trail.subStepDone(game);
        }
    }
    void ballPocketed(const Ball& ball) override
    {
        if (!found && &ball == &game.balls[static_cast<std::size_t>(white)]) {
            dropped = true;
            dropCentre = ball.getPosition();
        }
        leaving(ball, true);
    }
    void ballRemovedInside(const Ball& ball) override { leaving(ball, false); }

    // Every ball followed has met its next contact, rested or dropped.
    bool trailsOver() const
    {
        for (const Trail& trail : trails) {
            if (!trail.isOver()) {
                return false;
            }
        }
        return true;
    }
    // The white ball's and, after a ball contact, the object ball's.
    AimPrediction::Path whitePath() const
    {
        return trails.empty() ? AimPrediction::Path() : trails.front().getPath();
    }
    AimPrediction::Path otherPath() const
    {
        return trails.size() < 2 ? AimPrediction::Path() : trails.back().getPath();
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
        return ball.centreAt(time);
    }

    // A contact after the first ends the way of each ball it involves.
    void followContact(bool ballPair, int i, int other, float time)
    {
        for (Trail& trail : trails) {
            const int followed = trail.getIndex();
            if (!trail.isOver() && (followed == i || (ballPair && followed == other))) {
                trail.meets(centreAt(followed, time));
            }
        }
    }

    void leaving(const Ball& ball, bool offTable)
    {
        const int index = static_cast<int>(&ball - game.balls.data());
        for (Trail& trail : trails) {
            trail.leaving(index, ball.getPosition(), offTable);
        }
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
    std::vector<Trail> trails;
};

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

    ScratchTable table;
    table.copy(game);
    const Game& scratch = table.game();
    FirstContact first(scratch, white);
    const ObserverScope watching(table.game(), first);

    table.game().shoot();
    // Until both balls' ways after the contact are known.
    table.playToRest(
        [&first] { return !first.dropped && !(first.directionsTaken && first.trailsOver()); });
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
    prediction.whitePath = first.whitePath();
    prediction.otherPath = first.otherPath();
    return prediction;
}
