#pragma once

// Helpers shared by the game and simulation tests: fixture paths and balls.

#include "objects/ball.h"

#include <QColor>

#include <string>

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

} // namespace testsupport
