#include "game/cueturn.h"

#include "game/game.h"
#include "game/stroke.h"
#include "geometry/angles.h"

CueTurn::CueTurn(double fromDegrees, double toDegrees, int steps)
{
    // Each step turns from the heading reached so far to the next one of
    // the even division; the last ends exactly at `toDegrees`, so that one
    // step is the single rotation by the difference.
    double reached = fromDegrees;
    for (int step = 1; step <= steps; ++step) {
        const double next =
            step == steps ? toDegrees : fromDegrees + (toDegrees - fromDegrees) * step / steps;
        stepAngles.push_back(static_cast<float>((next - reached) * angles::radiansPerDegree));
        reached = next;
    }
}

void CueTurn::apply(Game& game) const
{
    for (float angle : stepAngles) {
        game.rotateCue(angle);
    }
}

double CueTurn::headingOf(const Game& game)
{
    const Vector d = game.cue.getDirection();
    return Stroke::headingOf(double(d.x), double(d.y));
}
