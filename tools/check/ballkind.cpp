/*
 * Sorts ball numbers into groups by asking Ball's own range tests, and words the groups for
 * reports; a number that passes none of the tests is `Other`.
 */
#include "tools/check/ballkind.h"

#include "game/numbertext.h"
#include "objects/ball.h"

BallKind::Kind BallKind::of(int id)
{
    if (Ball::isWhiteNumber(id)) {
        return White;
    }
    if (Ball::isSolidNumber(id)) {
        return Solid;
    }
    if (Ball::isBlackNumber(id)) {
        return Black;
    }
    if (Ball::isStripeNumber(id)) {
        return Stripe;
    }
    return Other;
}

const char* BallKind::name(Kind kind)
{
    // Indexed by the enumerator's value, so the order must follow `Kind`.
    static const char* const names[count] = {"white", "solid", "black", "stripe", "no group"};
    return names[kind];
}

std::string BallKind::counted(Kind kind, int count)
{
    // The parameter `count` hides the class constant, hence the qualified name for the array size.
    static const char* const singulars[BallKind::count] = {"white", "solid", "black", "stripe",
                                                           "other"};
    static const char* const plurals[BallKind::count] = {"white", "solids", "black", "stripes",
                                                         "other"};
    return NumberText::counted(count, singulars[kind], plurals[kind]);
}
