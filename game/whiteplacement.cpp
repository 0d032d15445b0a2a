/*
 * Judges and carries out a placement of the white ball by hand. apply does not consult isFree, so
 * the caller has to ask first; centreAt builds the point for both from table coordinates.
 */
#include "game/whiteplacement.h"

#include "game/game.h"
#include "game/whitespot.h"
#include "geometry/singlemath.h"

#include <vector>

bool WhitePlacement::isFree(const Game& game, const Point& centre)
{
    const Ball* white = game.getWhite();
    if (!white || game.ballsMoving || game.isOver()) {
        return false;
    }
    const float radius = white->getRadius();
    const bool onCloth = singlemath::abs(centre.x) <= Ball::halfLength - radius &&
                         singlemath::abs(centre.y) <= Ball::halfWidth - radius;
    if (!onCloth) {
        return false;
    }
    std::vector<Ball> others;
    others.reserve(game.balls.size());
    for (const Ball& ball : game.balls) {
        // Told apart by address: left in the list, the white ball would overlap its own old place
        // and block short moves.
        if (&ball != white) {
            others.push_back(ball);
        }
    }
    return WhiteSpot::isFree(centre, *white, others, game.cuboids);
}

void WhitePlacement::apply(Game& game, const Point& centre)
{
    Ball* white = game.getWhite();
    if (!white) {
        return;
    }
    *white =
        Ball(centre, white->getRadius(), white->getWeight(), white->getColor(), white->getId());
    game.cue.setPosition(centre);
    game.ballsChanged();
}

Point WhitePlacement::centreAt(const Game& game, float x, float y)
{
    const Ball* white = game.getWhite();
    // Keeps the ball's present height; standardRadius serves only when there is no white ball.
    return Point(x, y, white ? white->getPosition().z : Ball::standardRadius);
}
