#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Ball;

// FNV-1a, 64 bits, over the bit patterns of the balls' state: for every ball
// in list order its number (32 bits), then the x, y and z of its centre and
// of its velocity (the float bits). Bytes go in little-endian order, so the
// same state gives the same hash on every machine; two builds that compute
// one float differently give different hashes.
class StateHash {
public:
    static std::uint64_t of(const std::vector<Ball>& balls);
    // Sixteen lower-case hexadecimal digits.
    static std::string toText(std::uint64_t hash);

    void add(std::uint32_t word);
    void add(float value);
    std::uint64_t value() const { return hash; }

private:
    static constexpr std::uint64_t offsetBasis = 14695981039346656037ull;
    static constexpr std::uint64_t prime = 1099511628211ull;

    std::uint64_t hash = offsetBasis;
};
