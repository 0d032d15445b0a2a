/*
 * Builds a ShotTrace from the notices a game sends during one shot. begin() opens a path for each
 * ball in the game's list, and later notices append points to those paths. onTable maps list
 * positions to paths, so it has to lose and gain entries in step with game.balls: leave() takes
 * one out, subStepDone() adds those for balls new at the list's end.
 */
#include "tools/pictures/shottracer.h"

#include "game/game.h"
#include "objects/ball.h"

ShotTracer::ShotTracer(const Game& game) : game(game) {}

void ShotTracer::begin()
{
    shot = ShotTrace();
    onTable.clear();
    for (const Ball& ball : game.balls) {
        addPath(ball, false);
    }
}

void ShotTracer::subStepDone()
{
    for (std::size_t i = 0; i < onTable.size() && i < game.balls.size(); ++i) {
        addPoint(shot.balls[onTable[i]], game.balls[i].getPosition(), false);
    }
    // The white ball put back at the end of the shot joins the list's end.
    for (std::size_t i = onTable.size(); i < game.balls.size(); ++i) {
        addPath(game.balls[i], true);
    }
}

void ShotTracer::ballPocketed(const Ball& ball)
{
    leave(ball, ShotTrace::End::Pocketed);
}

void ShotTracer::ballRemovedInside(const Ball& ball)
{
    leave(ball, ShotTrace::End::RemovedInside);
}

void ShotTracer::contactResolved(bool ballPair, int i, int other, float time)
{
    // The balls stand at the end of the sub-step; `time` (0 to -1) takes
    // them back to the contact, where their paths bend.
    const Point at = centreAt(i, time);
    // Against a box, `other` is not a ball's list position and must not be looked up as one.
    if (!ballPair) {
        shot.contacts.push_back(at);
        return;
    }
    const Point secondAt = centreAt(other, time);
    shot.contacts.push_back(at + (secondAt - at) * 0.5f);
}

Point ShotTracer::centreAt(int index, float time)
{
    const std::size_t i = static_cast<std::size_t>(index);
    const Ball& ball = game.balls[i];
    const Point at = ball.centreAt(time);
    if (i < onTable.size()) {
        addPoint(shot.balls[onTable[i]], at, true);
    }
    return at;
}

void ShotTracer::leave(const Ball& ball, ShotTrace::End end)
{
    // Pointer distance gives the list position, so `ball` must refer to the element inside
    // game.balls, not to a copy.
    const std::size_t index = static_cast<std::size_t>(&ball - game.balls.data());
    if (index >= onTable.size()) {
        return;
    }
    ShotTrace::BallPath& path = shot.balls[onTable[index]];
    addPoint(path, ball.getPosition(), true);
    path.end = end;
    // Later entries move down one: paths 0, 1, 2 without position 1 become 0, 2. The path itself
    // stays in the shot.
    onTable.erase(onTable.begin() + static_cast<std::ptrdiff_t>(index));
}

void ShotTracer::addPoint(ShotTrace::BallPath& path, const Point& point, bool keep)
{
    path.points.push_back(point);
    path.keep.push_back(keep);
}

void ShotTracer::addPath(const Ball& ball, bool putBack)
{
    ShotTrace::BallPath path;
    path.id = ball.getId();
    path.colour = ball.getColor();
    path.radius = ball.getRadius();
    path.putBack = putBack;
    addPoint(path, ball.getPosition(), true);
    // Taken before the push below, the size is the new path's index.
    onTable.push_back(shot.balls.size());
    shot.balls.push_back(path);
}
