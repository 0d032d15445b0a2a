/*
 * Folds ball numbers, centres and velocities into one running 64-bit value, byte by byte, so the
 * order of the add calls is part of the result.
 */
#include "game/statehash.h"

#include "geometry/singlemath.h"
#include "objects/ball.h"

#include <cstdio>

std::uint64_t StateHash::of(const std::vector<Ball>& balls)
{
    StateHash state;
    for (const Ball& ball : balls) {
        state.add(static_cast<std::uint32_t>(ball.getId()));
        const Point p = ball.getPosition();
        const Vector v = ball.getVelocity();
        for (float component : {p.x, p.y, p.z, v.x, v.y, v.z}) {
            state.add(component);
        }
    }
    return state.value();
}

std::string StateHash::toText(std::uint64_t hash)
{
    // Sixteen digits and the terminating null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

void StateHash::add(std::uint32_t word)
{
    for (int byte = 0; byte < 4; ++byte) {
        // Shifting takes the low byte first whatever the machine's own order: 0x11223344 goes in
        // as 44, 33, 22, 11.
        hash ^= (word >> (8 * byte)) & 0xffu;
        hash *= prime;
    }
}

void StateHash::add(float value)
{
    static_assert(sizeof(float) == sizeof(std::uint32_t), "floats are 32 bits");
    add(singlemath::bitsOf(value));
}
