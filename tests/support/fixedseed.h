#pragma once

#include "game/rackrandom.h"

namespace testsupport {

// Every rack built while this lives uses `seed` instead of the clock.
class FixedSeed {
public:
    explicit FixedSeed(unsigned seed)
    {
        RackRandom::setSeedSource([seed] { return seed; });
    }
    ~FixedSeed() { RackRandom::setSeedSource({}); }
    FixedSeed(const FixedSeed&) = delete;
    FixedSeed& operator=(const FixedSeed&) = delete;
};

} // namespace testsupport
