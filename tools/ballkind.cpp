/*
 * Maps a ball number to its group by fixed ranges; the word tables are indexed by Kind and must
 * keep its order.
 */
#include "tools/ballkind.h"

BallKind::Kind BallKind::of(int id)
{
    if (id == 0) {
        return White;
    }
    if (id >= 1 && id <= 7) {
        return Solid;
    }
    if (id == 8) {
        return Black;
    }
    if (id >= 9 && id <= 15) {
        return Stripe;
    }
    // Negative numbers and those above 15 end here.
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
