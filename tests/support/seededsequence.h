#pragma once

#include <cstdint>

namespace testsupport {

// A fixed linear congruential sequence, so that a test drawing from the
// same seed draws the same numbers on every machine and in every build.
class SeededSequence {
public:
    explicit SeededSequence(std::uint32_t seed) : state(seed) {}

    // The next 24 bits, 0 to 2^24 - 1.
    std::uint32_t nextBits()
    {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    // The next number from 0 up to (not including) 1.
    float next() { return static_cast<float>(nextBits()) / 16777216.0f; }

private:
    std::uint32_t state;
};

} // namespace testsupport
