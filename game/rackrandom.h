#pragma once

#include <functional>

// The pseudo-random generator of the rack's jitter: integers 0 to 32767,
// the range the jitter is scaled from. It is the classic linear
// congruential generator, so a seed gives the same sequence on every
// platform. The seed of each rack comes from the clock in whole seconds,
// unless a program installs its own seed source.
class RackRandom {
public:
    static constexpr int maximum = 32767;
    using SeedSource = std::function<unsigned()>;

    static void seed(unsigned value);
    // The next integer of the sequence, 0 to 32767.
    static int next();

    // The seed for the next rack: the installed source, or the clock.
    static unsigned rackSeed();
    // An empty source restores the clock.
    static void setSeedSource(SeedSource source);
    // Seconds since the epoch, truncated to unsigned.
    static unsigned clockSeconds();
};
