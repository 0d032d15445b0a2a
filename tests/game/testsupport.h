#pragma once

// Helpers shared by the game and simulation tests: fixture paths, balls,
// fixed rack seeds and a recorder of failed internal checks.

#include "game/game.h"
#include "game/rackrandom.h"
#include "geometry/assertion.h"
#include "objects/ball.h"

#include <QColor>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

// The radius and centre height of every standard ball, cm.
constexpr float radius = 2.86f;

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

// Thrown by the recording handler so that a failed check leaves the code
// under test at once.
struct CheckFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Records failed internal checks while it lives. In `Throw` mode a failed
// check throws CheckFailed; in `Continue` mode it returns and the code goes
// on after the check.
class CheckRecorder {
public:
    enum Mode { Throw, Continue };

    explicit CheckRecorder(Mode mode = Throw)
    {
        texts().clear();
        throwing() = mode == Throw;
        previous = kestrune::setAssertHandler(&record);
    }
    ~CheckRecorder() { kestrune::setAssertHandler(previous); }
    CheckRecorder(const CheckRecorder&) = delete;
    CheckRecorder& operator=(const CheckRecorder&) = delete;

    static std::vector<std::string>& texts()
    {
        static std::vector<std::string> recorded;
        return recorded;
    }

private:
    static bool& throwing()
    {
        static bool value = true;
        return value;
    }
    static void record(const char* condition, const char*, int)
    {
        texts().push_back(condition);
        if (throwing()) {
            throw CheckFailed(condition);
        }
    }

    kestrune::AssertHandler previous;
};

} // namespace testsupport
