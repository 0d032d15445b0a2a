// libFuzzer target: loads arbitrary bytes as the setup file and plays one
// shot on the resulting table for a bounded number of sub-steps. The game
// reads its setup file by name, so the bytes go to a file of this process
// first: the loader then runs exactly as in the program. Besides crashes
// and failed checks it looks for the faults that freeze or lock a game: a
// centre or velocity that is not finite, a shot that never ends, and a
// white ball put back onto another ball.

#include "game/game.h"
#include "geometry/angles.h"
#include "tools/check/tableinvariants.h"
#include "tools/play/silentview.h"

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Sub-steps a shot may take at most: enough for a break to spread, few
// enough for many inputs a second. Tables with many balls get fewer, since
// every pass of the collision search tests every pair.
constexpr long long pairSubStepBudget = 200000;
constexpr int mostSubSteps = 300;
constexpr int fewestSubSteps = 20;

// On tables of up to this many balls the shot is played until it must have
// ended: several times the sub-steps that friction alone needs to stop the
// fastest ball, unless some ball got faster than that during the shot.
constexpr std::size_t mostBallsForEndCheck = 8;
constexpr int endCheckFactor = 4;

const std::string& setupPath()
{
    static const std::string path = (std::filesystem::temp_directory_path() /
                                     ("kestrune-fuzz-" + std::to_string(getpid()) + ".cfg"))
                                        .string();
    return path;
}

void removeSetupFile()
{
    std::remove(setupPath().c_str());
}

void writeSetupFile(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = std::atexit(removeSetupFile) == 0;
    static_cast<void>(registered);
    std::ofstream file(setupPath(), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// FNV-1a of the input: the same bytes always play the same shot.
std::uint64_t digest(const std::uint8_t* data, std::size_t size)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i) {
        hash = (hash ^ data[i]) * 1099511628211ull;
    }
    return hash;
}

int subStepLimit(std::size_t ballCount)
{
    const long long pairs = static_cast<long long>(ballCount) * static_cast<long long>(ballCount);
    const long long limit = pairs > 0 ? pairSubStepBudget / pairs : mostSubSteps;
    return static_cast<int>(limit < fewestSubSteps ? fewestSubSteps
                            : limit > mostSubSteps ? mostSubSteps
                                                   : limit);
}

float fastestSpeed(const std::vector<Ball>& balls)
{
    float fastest = 0.0f;
    for (const Ball& ball : balls) {
        fastest = std::max(fastest, ball.getVelocity().length());
    }
    return fastest;
}

// Sub-steps that friction alone takes to stop a ball rolling at `speed`.
int subStepsToStop(float speed)
{
    int subSteps = 0;
    // Friction as Ball::damp applies it: twice over below the slow speed.
    while (speed >= Ball::stopSpeed && subSteps < 1000000) {
        speed *= speed < Ball::slowSpeed ? Game::friction * Game::friction : Game::friction;
        ++subSteps;
    }
    return subSteps;
}

[[noreturn]] void fault(const std::string& what)
{
    std::fprintf(stderr, "kestrune fuzz: %s\n", what.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    writeSetupFile(data, size);
    SilentView view;
    Game game(setupPath());
    game.glWidget = &view;

    const std::uint64_t hash = digest(data, size);
    // Heading in whole degrees, strength 1 to 100 as the slider gives it.
    const float radians = static_cast<float>(hash % 360u) * angles::singlePi / 180.0f;
    game.rotateCue(radians);
    constexpr unsigned strengths = Game::strongestStrength - Game::weakestStrength + 1;
    game.setStrength(Game::weakestStrength + static_cast<int>((hash / 360u) % strengths));
    game.shoot();

    const float startSpeed = fastestSpeed(game.balls);
    const bool checkEnd = game.balls.size() <= mostBallsForEndCheck;
    const int limit = checkEnd ? endCheckFactor * subStepsToStop(startSpeed) + fewestSubSteps
                               : subStepLimit(game.balls.size());
    // Whether a ball got faster matters only to the end check of small
    // tables; on larger ones every ball's speed (a root each) after every
    // sub-step would be measured for nothing.
    bool gotFaster = false;
    for (int made = 0; game.ballsMoving && made < limit; ++made) {
        game.subStep();
        gotFaster = gotFaster || (checkEnd && fastestSpeed(game.balls) > startSpeed);
    }

    const std::string notFinite = TableInvariants::afterSubStep(game);
    if (!notFinite.empty()) {
        fault(notFinite);
    }
    if (checkEnd && game.ballsMoving && !gotFaster) {
        fault("the shot still runs after " + std::to_string(limit) +
              " sub-steps, and no ball got faster than at the start");
    }
    const std::string putBack = TableInvariants::putBackOverlap(game);
    if (!game.ballsMoving && !putBack.empty()) {
        fault(putBack);
    }
    return 0;
}
