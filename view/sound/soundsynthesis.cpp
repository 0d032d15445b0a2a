#include "view/sound/soundsynthesis.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace {

constexpr double twoPi = 6.283185307179586;

// Noise from a fixed seed: minstd_rand's sequence is the same everywhere,
// and it is mapped to -1..1 here rather than by a distribution, whose
// results the standard leaves to each library.
class SeededNoise {
public:
    explicit SeededNoise(unsigned seed) : generator(seed) {}
    double next()
    {
        const double span = double(std::minstd_rand::max() - std::minstd_rand::min());
        return 2.0 * double(generator() - std::minstd_rand::min()) / span - 1.0;
    }

private:
    std::minstd_rand generator;
};

// A tone that starts at `start` seconds and decays with time constant
// `decay` seconds, added into `samples`.
void addTone(std::vector<float>& samples, double start, double frequency, double decay,
             double level, double phase = 0.0)
{
    const auto first = std::size_t(start * SoundSynthesis::sampleRate);
    for (std::size_t n = first; n < samples.size(); ++n) {
        const double t = double(n - first) / SoundSynthesis::sampleRate;
        samples[n] += float(level * std::exp(-t / decay) * std::sin(twoPi * frequency * t + phase));
    }
}

// A burst of noise from `start` seconds, decaying with `decay` seconds and
// smoothed by a one-pole low-pass of the given share (1: none, smaller:
// duller).
void addNoise(std::vector<float>& samples, double start, double decay, double level,
              double smoothing, unsigned seed)
{
    SeededNoise noise(seed);
    double smoothed = 0.0;
    const auto first = std::size_t(start * SoundSynthesis::sampleRate);
    for (std::size_t n = first; n < samples.size(); ++n) {
        const double t = double(n - first) / SoundSynthesis::sampleRate;
        smoothed += smoothing * (noise.next() - smoothed);
        samples[n] += float(level * std::exp(-t / decay) * smoothed);
    }
}

std::vector<float> silence(double seconds)
{
    return std::vector<float>(std::size_t(seconds * SoundSynthesis::sampleRate), 0.0f);
}

// Ball on ball: short and bright, two high partials and a crack of noise.
std::vector<float> click()
{
    std::vector<float> s = silence(0.025);
    addTone(s, 0.0, 3400.0, 0.0035, 0.6);
    addTone(s, 0.0, 5650.0, 0.0022, 0.3, 0.7);
    addNoise(s, 0.0, 0.0012, 0.35, 1.0, 11u);
    return s;
}

// Ball on cushion: the rubber gives, so it is duller and lower and lasts
// longer.
std::vector<float> knock()
{
    std::vector<float> s = silence(0.09);
    addTone(s, 0.0, 190.0, 0.016, 0.7);
    addTone(s, 0.0, 470.0, 0.009, 0.3, 0.4);
    addNoise(s, 0.0, 0.004, 0.5, 0.15, 23u);
    return s;
}

// The cue's leather tip on the white ball: a soft, mid-pitched thock.
std::vector<float> strike()
{
    std::vector<float> s = silence(0.05);
    addTone(s, 0.0, 1150.0, 0.006, 0.5);
    addTone(s, 0.0, 2300.0, 0.004, 0.25, 1.1);
    addNoise(s, 0.0, 0.002, 0.4, 0.5, 37u);
    return s;
}

// A drop: the ball rattles in the jaws, ever more softly, then lands with
// a low knock in the pocket.
std::vector<float> drop()
{
    std::vector<float> s = silence(0.3);
    const double rattles[][2] = {{0.0, 0.7}, {0.021, 0.5}, {0.039, 0.35}, {0.054, 0.25}};
    unsigned seed = 41u;
    for (const auto& rattle : rattles) {
        addTone(s, rattle[0], 2100.0, 0.002, rattle[1]);
        addNoise(s, rattle[0], 0.001, rattle[1] * 0.5, 1.0, seed++);
    }
    addTone(s, 0.075, 110.0, 0.04, 0.8);
    addTone(s, 0.075, 260.0, 0.02, 0.3, 0.3);
    addNoise(s, 0.075, 0.006, 0.4, 0.1, seed);
    return s;
}

} // namespace

std::vector<float> SoundSynthesis::shapeOf(SoundEvent::Kind kind)
{
    switch (kind) {
    case SoundEvent::Kind::Strike:
        return strike();
    case SoundEvent::Kind::Click:
        return click();
    case SoundEvent::Kind::Knock:
        return knock();
    case SoundEvent::Kind::Drop:
        return drop();
    }
    return {};
}

std::vector<std::int16_t> SoundSynthesis::samplesOf(SoundEvent::Kind kind)
{
    const std::vector<float> shape = shapeOf(kind);
    float peak = 0.0f;
    for (const float sample : shape) {
        peak = std::max(peak, std::abs(sample));
    }
    const float scale = peak > 0.0f ? peakLevel * 32767.0f / peak : 0.0f;
    std::vector<std::int16_t> samples;
    samples.reserve(shape.size());
    for (const float sample : shape) {
        samples.push_back(std::int16_t(std::lround(sample * scale)));
    }
    return samples;
}
