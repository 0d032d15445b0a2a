#pragma once

#include "view/sound/soundevent.h"

#include <cstdint>
#include <vector>

// The table's sounds, made at start from decaying tones and seeded noise,
// so that the game ships no sound files. Each comes out the same on every
// run: mono, sampleRate samples a second, peaks at peakLevel of full scale.
class SoundSynthesis {
public:
    static constexpr int sampleRate = 44100;
    static constexpr float peakLevel = 0.8f;

    // The sound of `kind` as 16-bit samples.
    static std::vector<std::int16_t> samplesOf(SoundEvent::Kind kind);

private:
    static std::vector<float> shapeOf(SoundEvent::Kind kind);
};
