#include "game/computer/shotnoise.h"

#include "game/game.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

constexpr double twoPi = 2.0 * 3.14159265358979323846;
// 2^32: the generator's raw output over this lies in [0, 1).
constexpr double outputRange = 4294967296.0;

} // namespace

ShotNoise::Errors ShotNoise::errorsOf(std::uint32_t gameSeed, int shotNumber, std::uint32_t draw)
{
    // Both the seed sequence and the Mersenne Twister are defined to the bit
    // by the standard; the normal distribution of the standard library is
    // not, so the Box-Muller transform is written out here.
    std::seed_seq sequence{gameSeed, std::uint32_t(shotNumber), draw};
    std::mt19937 generator(sequence);
    const double nearZero = (double(generator()) + 1.0) / outputRange;
    const double turn = double(generator()) / outputRange;
    const double length = std::sqrt(-2.0 * std::log(nearZero));
    return {length * std::cos(twoPi * turn), length * std::sin(twoPi * turn)};
}

Stroke ShotNoise::struck(const Stroke& aimed, std::uint32_t gameSeed, int shotNumber,
                         std::uint32_t draw) const
{
    if (isExact()) {
        return aimed;
    }
    const Errors errors = errorsOf(gameSeed, shotNumber, draw);
    const double length = Game::strokeLengthOf(aimed.strength) * (1.0 + speedSigma * errors.speed);
    const long strength = std::lround(Game::strengthOfLength(length));
    return Stroke(
        aimed.heading + headingSigma * errors.heading,
        int(std::clamp(strength, long(Game::weakestStrength), long(Game::strongestStrength))));
}
