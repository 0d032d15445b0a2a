#pragma once

#include <string>

// The kinds of ball by number (Ball's ranges), for counting and naming
// balls in reports; a number outside them belongs to no group.
class BallKind {
public:
    enum Kind { White, Solid, Black, Stripe, Other };
    static constexpr int count = 5;

    static Kind of(int id);
    // "white", "solid", "black", "stripe" or "no group".
    static const char* name(Kind kind);
    // A count of balls of a kind: "1 white", "1 solid", "7 solids",
    // "0 stripes", "2 other".
    static std::string counted(Kind kind, int count);
};
