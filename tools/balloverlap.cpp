/*
 * Compares the distance between two centres with the summed radii less a tolerance, so touching
 * balls pass.
 */
#include "tools/balloverlap.h"

#include "objects/ball.h"

bool BallOverlap::between(const Ball& first, const Ball& second)
{
    return apart(first, second) < first.getRadius() + second.getRadius() - tolerance;
}

float BallOverlap::apart(const Ball& first, const Ball& second)
{
    return (first.getPosition() - second.getPosition()).length();
}
