/*
 * Turns one shared state into a repeatable sequence: rackSeed picks a seed, seed stores it, and
 * each next call advances it.
 */
#include "game/rackrandom.h"

#include <cstdint>
#include <ctime>
#include <utility>

namespace {

// The generator's whole state: 32 bits, wrapping as unsigned arithmetic does.
std::uint32_t state = 1;

RackRandom::SeedSource& seedSource()
{
    // Built on the first call, so a rack laid during static initialisation still finds it
    // constructed.
    static RackRandom::SeedSource source;
    return source;
}

} // namespace

void RackRandom::seed(unsigned value)
{
    state = static_cast<std::uint32_t>(value);
}

int RackRandom::next()
{
    state = state * 1103515245u + 12345u;
    // Drops the low 16 bits: seed 1 steps to 1103527590, which yields 16838.
    return static_cast<int>((state / 65536u) % 32768u);
}

unsigned RackRandom::rackSeed()
{
    const SeedSource& source = seedSource();
    return source ? source() : clockSeconds();
}

void RackRandom::setSeedSource(SeedSource source)
{
    seedSource() = std::move(source);
}

unsigned RackRandom::clockSeconds()
{
    return static_cast<unsigned>(std::time(nullptr));
}
