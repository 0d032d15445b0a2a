#include "network/message.h"

#include <cstring>

namespace {

// Floats compare by their bits: -0 and +0 are different turns to a hash.
bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

bool operator==(const Operation& a, const Operation& b)
{
    return a.kind == b.kind && sameBits(a.angle, b.angle) && a.strengthValue == b.strengthValue;
}

bool operator==(const Message& a, const Message& b)
{
    return a.type == b.type && a.version == b.version && a.seed == b.seed &&
           a.setupText == b.setupText && a.shot == b.shot && a.hash == b.hash &&
           a.operations == b.operations && a.reason == b.reason;
}
