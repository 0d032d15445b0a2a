#include "view/sound/soundoutput.h"

#include "view/sound/soundsynthesis.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <alsa/asoundlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::array<SoundEvent::Kind, 4> kinds = {SoundEvent::Kind::Strike,
                                                   SoundEvent::Kind::Click, SoundEvent::Kind::Knock,
                                                   SoundEvent::Kind::Drop};

// A contact at this speed or faster sounds at full gain, cm per sub-step:
// the strongest stroke's (3 cm per sub-step, 4.5 m/s).
constexpr float fullGainSpeed = 3.0f;
// A drop is heard even from a slow ball: its knock is the ball's fall.
constexpr float dropFloorGain = 0.5f;
// The whole table's level, leaving room for sixteen voices at once.
constexpr float masterGain = 0.5f;
// Distance attenuation, cm: full within this distance of the listener,
// then falling as the distance grows (the top camera stands 5 m above the
// table and hears its far corner at about half).
constexpr float referenceDistance = 300.0f;
// Pitch varies within this share either way.
constexpr float pitchSpread = 0.06f;

float gainOf(const SoundEvent& event)
{
    const float share = std::min(1.0f, std::max(0.0f, event.speed / fullGainSpeed));
    if (event.kind == SoundEvent::Kind::Drop) {
        return dropFloorGain + (1.0f - dropFloorGain) * share;
    }
    return share;
}

void silentAlsaHandler(const char*, int, const char*, int, const char*, ...) {}

// The one line the game prints when it plays without sound, once however
// many views try.
void reportNoDevice()
{
    static std::atomic<bool> reported{false};
    if (!reported.exchange(true)) {
        std::fputs("kestrune: no sound device; playing without sound\n", stderr);
    }
}

} // namespace

struct SoundOutput::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::array<ALuint, kinds.size()> buffers{};
    std::array<ALuint, voiceCount> voices{};
    LPALCGETINTEGER64VSOFT clock = nullptr;

    ~Device()
    {
        if (context) {
            alcMakeContextCurrent(context);
            alDeleteSources(ALsizei(voices.size()), voices.data());
            alDeleteBuffers(ALsizei(buffers.size()), buffers.data());
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) {
            alcCloseDevice(device);
        }
    }

    ALuint bufferOf(SoundEvent::Kind kind) const
    {
        const auto place = std::find(kinds.begin(), kinds.end(), kind) - kinds.begin();
        return buffers[std::size_t(place)];
    }

    static std::unique_ptr<Device> open();
};

std::unique_ptr<SoundOutput::Device> SoundOutput::Device::open()
{
    snd_lib_error_set_handler(&silentAlsaHandler);
    auto opened = std::make_unique<Device>();
    opened->device = alcOpenDevice(nullptr);
    if (!opened->device) {
        return nullptr;
    }
    // This thread works in the new context alone where OpenAL lets it: the
    // process's current context may be another view's, in use meanwhile.
    const auto setThreadContext =
        alcIsExtensionPresent(opened->device, "ALC_EXT_thread_local_context")
            ? reinterpret_cast<PFNALCSETTHREADCONTEXTPROC>(
                  alcGetProcAddress(opened->device, "alcSetThreadContext"))
            : nullptr;
    const auto makeCurrent = [setThreadContext](ALCcontext* context) {
        return setThreadContext ? setThreadContext(context) : alcMakeContextCurrent(context);
    };
    opened->context = alcCreateContext(opened->device, nullptr);
    if (!opened->context || !makeCurrent(opened->context)) {
        return nullptr;
    }
    alGenBuffers(ALsizei(opened->buffers.size()), opened->buffers.data());
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const std::vector<std::int16_t> samples = SoundSynthesis::samplesOf(kinds[k]);
        alBufferData(opened->buffers[k], AL_FORMAT_MONO16, samples.data(),
                     ALsizei(samples.size() * sizeof(std::int16_t)), SoundSynthesis::sampleRate);
    }
    alGenSources(ALsizei(opened->voices.size()), opened->voices.data());
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alListenerf(AL_GAIN, masterGain);
    for (const ALuint voice : opened->voices) {
        alSourcef(voice, AL_REFERENCE_DISTANCE, referenceDistance);
    }
    const bool madeAll = alGetError() == AL_NO_ERROR;
    makeCurrent(nullptr);
    if (!madeAll) {
        return nullptr;
    }
    if (alcIsExtensionPresent(opened->device, "ALC_SOFT_device_clock")) {
        opened->clock = reinterpret_cast<LPALCGETINTEGER64VSOFT>(
            alcGetProcAddress(opened->device, "alcGetInteger64vSOFT"));
    }
    return opened;
}

void SoundOutput::quietLibraryLogs()
{
    snd_lib_error_set_handler(&silentAlsaHandler);
    // OpenAL Soft reads its own variable when it starts; a level the user
    // set stays.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
}

SoundOutput::SoundOutput()
    : opening(std::async(std::launch::async, [] {
          std::unique_ptr<Device> opened = Device::open();
          // Said as soon as it is known, whether or not a shot follows.
          if (!opened) {
              reportNoDevice();
          }
          return opened;
      }))
{
}

SoundOutput::~SoundOutput()
{
    // A device still opening is waited for, then closed with the rest.
    settle();
    if (!device && opening.valid()) {
        device = opening.get();
    }
}

void SoundOutput::settle()
{
    if (settled || !opening.valid() ||
        opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return;
    }
    device = opening.get();
    settled = true;
}

bool SoundOutput::isOpen()
{
    settle();
    return device != nullptr;
}

bool SoundOutput::isSettled()
{
    settle();
    return settled;
}

bool SoundOutput::makeCurrent()
{
    if (!isOpen()) {
        return false;
    }
    // Several views may each hold a device; OpenAL's current context is
    // one for the whole process.
    if (alcGetCurrentContext() != device->context) {
        alcMakeContextCurrent(device->context);
    }
    return true;
}

void SoundOutput::play(const std::vector<SoundEvent>& events, const Game::Camera& listener)
{
    if (events.empty() || !makeCurrent()) {
        return;
    }
    const Vector at = listener.center - listener.eye;
    const ALfloat orientation[] = {at.x, at.y, at.z, listener.up.x, listener.up.y, listener.up.z};
    alListener3f(AL_POSITION, listener.eye.x, listener.eye.y, listener.eye.z);
    alListenerfv(AL_ORIENTATION, orientation);
    // The loudest sounds take the voices first.
    std::vector<const SoundEvent*> loudestFirst;
    for (const SoundEvent& event : events) {
        loudestFirst.push_back(&event);
    }
    std::stable_sort(
        loudestFirst.begin(), loudestFirst.end(),
        [](const SoundEvent* a, const SoundEvent* b) { return gainOf(*a) > gainOf(*b); });
    for (const SoundEvent* event : loudestFirst) {
        start(*event);
    }
}

void SoundOutput::start(const SoundEvent& event)
{
    const float gain = gainOf(event);
    if (gain <= 0.0f) {
        return;
    }
    const int place = voiceFor(gain);
    if (place < 0) {
        return;
    }
    const ALuint voice = device->voices[std::size_t(place)];
    voiceGains[std::size_t(place)] = gain;
    const auto sequenceSpan = float(std::minstd_rand::max() - std::minstd_rand::min());
    const float shift = float(pitchSequence() - std::minstd_rand::min()) / sequenceSpan;
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, ALint(device->bufferOf(event.kind)));
    alSource3f(voice, AL_POSITION, event.point.x, event.point.y, event.point.z);
    alSourcef(voice, AL_GAIN, gain);
    alSourcef(voice, AL_PITCH, 1.0f - pitchSpread + 2.0f * pitchSpread * shift);
    alSourcePlay(voice);
}

int SoundOutput::voiceFor(float gain)
{
    int quietest = -1;
    for (int place = 0; place < voiceCount; ++place) {
        ALint state = AL_STOPPED;
        alGetSourcei(device->voices[std::size_t(place)], AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) {
            return place;
        }
        if (quietest < 0 || voiceGains[std::size_t(place)] < voiceGains[std::size_t(quietest)]) {
            quietest = place;
        }
    }
    return voiceGains[std::size_t(quietest)] < gain ? quietest : -1;
}

void SoundOutput::stopAll()
{
    if (!makeCurrent()) {
        return;
    }
    alSourceStopv(ALsizei(device->voices.size()), device->voices.data());
}

int SoundOutput::playingVoices()
{
    return int(playingGains().size());
}

std::vector<float> SoundOutput::playingGains()
{
    std::vector<float> gains;
    if (!makeCurrent()) {
        return gains;
    }
    for (const ALuint voice : device->voices) {
        ALint state = AL_STOPPED;
        alGetSourcei(voice, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) {
            ALfloat gain = 0.0f;
            alGetSourcef(voice, AL_GAIN, &gain);
            gains.push_back(gain);
        }
    }
    return gains;
}

std::optional<std::int64_t> SoundOutput::playedNanoseconds()
{
    if (!isOpen() || !device->clock) {
        return std::nullopt;
    }
    ALCint64SOFT clock = 0;
    device->clock(device->device, ALC_DEVICE_CLOCK_SOFT, 1, &clock);
    return std::int64_t(clock);
}
