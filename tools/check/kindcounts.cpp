/*
 * Tallies balls in an array indexed by kind; numbers outside the groups count under Other, so the
 * total equals the number of add calls.
 */
#include "tools/check/kindcounts.h"

#include <numeric>

void KindCounts::add(int id)
{
    ++counts[BallKind::of(id)];
}

int KindCounts::total() const
{
    return std::accumulate(counts.begin(), counts.end(), 0);
}

std::string KindCounts::describe() const
{
    std::string text;
    for (int k = 0; k < BallKind::count; ++k) {
        if (k > 0) {
            text += ", ";
        }
        text += BallKind::counted(static_cast<BallKind::Kind>(k), counts[k]);
    }
    return text;
}
