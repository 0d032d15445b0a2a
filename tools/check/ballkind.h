#pragma once

// The kinds of ball by number (Ball's ranges), for counting and naming
// balls in reports; a number outside them belongs to no group.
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
