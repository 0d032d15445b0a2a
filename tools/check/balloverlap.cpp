/*
 * Compares centre distance with radii: two of 3 overlap below 5.99.
 */
#include "tools/check/balloverlap.h"

#include "objects/ball.h"

bool BallOverlap::between(const Ball& first, const Ball& second)
{
    return first.distanceTo(second) < first.getRadius() + second.getRadius() - tolerance;
}
