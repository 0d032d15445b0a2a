#include "tools/check/ballkind.h"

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
    static const char* const names[count] = {"white", "solid", "black", "stripe", "no group"};
    return names[kind];
}

const char* BallKind::plural(Kind kind)
{
    static const char* const names[count] = {"white", "solids", "black", "stripes", "other"};
    return names[kind];
}
