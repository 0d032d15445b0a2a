// libFuzzer target: loads arbitrary bytes as the setup file and plays one
// shot on the resulting table for a bounded number of sub-steps. The game
// reads its setup file by name, so the bytes go to a file of this process
// first: the loader then runs exactly as in the program.

#include "game/game.h"
#include "tools/silentview.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Sub-steps a shot may take at most: enough for a break to spread, few
// enough for many inputs a second. Tables with many balls get fewer, since
// every pass of the collision search tests every pair.
constexpr long long pairSubStepBudget = 200000;
constexpr int mostSubSteps = 300;
constexpr int fewestSubSteps = 20;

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    writeSetupFile(data, size);
    SilentView view;
    Game game(setupPath());
    game.glWidget = &view;

    const std::uint64_t hash = digest(data, size);
    // Heading in whole degrees, strength 1 to 100 as the slider gives it.
    const float radians = static_cast<float>(hash % 360u) * 3.14159265f / 180.0f;
    game.rotateCue(radians);
    game.setStrength(1 + static_cast<int>((hash / 360u) % 100u));
    game.shoot();

    const int limit = subStepLimit(game.balls.size());
    for (int made = 0; game.ballsMoving && made < limit; ++made) {
        game.subStep();
    }
    return 0;
}
