#pragma once

#include "tools/check/ballkind.h"

#include <array>
#include <string>

// How many balls of each kind: the table's groups, or what a shot pocketed.
class KindCounts {
public:
    void add(int id);
    int get(BallKind::Kind kind) const { return counts[kind]; }
    int total() const;
    // "1 white, 7 solids, 1 black, 1 stripe, 0 other".
    std::string describe() const;

private:
    std::array<int, BallKind::count> counts{};
};
