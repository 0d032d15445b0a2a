#pragma once

// Helpers shared by the game and simulation tests: fixture paths, balls,
// and fixed rack seeds.

#include "game/game.h"
#include "game/rackrandom.h"
#include "objects/ball.h"

#include <QColor>

#include <cstring>
#include <string>
#include <vector>

namespace testsupport {

// The radius and centre height of every standard ball, cm.
constexpr float radius = Ball::standardRadius;

inline std::string fixture(const std::string& name)
{
    return std::string(KESTRUNE_FIXTURES_DIR) + "/" + name;
}

// A path that never exists: the loader lays the default rack.
inline std::string missingFile()
{
    return fixture("no_such_setup_file.cfg");
}

inline Ball ball(float x, float y, int id, float weight = 1.0f)
{
    return Ball(Point(x, y, radius), radius, weight, QColor(50, 0, 0, 255), id);
}

inline Ball movingBall(float x, float y, int id, const Vector& velocity)
{
    Ball b = ball(x, y, id);
    b.setVelocity(velocity);
    return b;
}

// Exact comparison of two floats by value (no fuzz).
inline bool same(const Point& a, const Point& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

inline bool same(const Vector& a, const Vector& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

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
