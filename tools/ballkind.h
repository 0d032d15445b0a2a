#pragma once

// The groups of the eight-ball rules by ball number, for counting and
// naming balls in reports: 0 white, 1-7 solids, 8 black, 9-15 stripes;
// any other number belongs to no group.
class BallKind {
public:
    enum Kind { White, Solid, Black, Stripe, Other };
    static constexpr int count = 5;

    static Kind of(int id);
    // "white", "solid", "black", "stripe" or "no group".
    static const char* name(Kind kind);
    // The plural for counts: "white", "solids", "black", "stripes", "other".
    static const char* plural(Kind kind);
};
