#pragma once

#include "game/game.h"
#include "view/sound/soundevent.h"

#include <array>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <random>
#include <vector>

// The table's sounds through OpenAL Soft, which mixes them on its own
// thread and places each in 3D around a listener. The device opens on a
// thread of its own, so that a slow sound server never holds up a frame;
// until it is open, and for good when there is none, sounds are dropped.
// Every call is made on the thread that made the object.
class SoundOutput {
public:
    // Voices that sound at once; a louder sound takes the quietest one.
    static constexpr int voiceCount = 16;

    // Keeps the sound libraries' own messages off the terminal: ALSA's
    // through its error handler, OpenAL's through its log level, unless the
    // user has set one. To be called before any other thread starts.
    static void quietLibraryLogs();

    SoundOutput();
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Whether the device has opened; false while it is opening and when
    // there is none.
    bool isOpen();
    // Whether opening is over, a device found or not.
    bool isSettled();

    // Starts the sounds, placed as they happened for a listener at the
    // camera's eye looking where it looks.
    void play(const std::vector<SoundEvent>& events, const Game::Camera& listener);
    // Stops every voice.
    void stopAll();
    // The voices sounding now, and the gain OpenAL holds for each of them.
    int playingVoices();
    std::vector<float> playingGains();
    // How far the device has played, ns; none without an open device or
    // without the clock extension.
    std::optional<std::int64_t> playedNanoseconds();

private:
    struct Device;

    // Takes the opening's result once it has come.
    void settle();
    bool makeCurrent();
    void start(const SoundEvent& event);
    int voiceFor(float gain);

    std::future<std::unique_ptr<Device>> opening;
    std::unique_ptr<Device> device;
    bool settled = false;
    // The gain each voice was started with: the quietest is taken first.
    std::array<float, voiceCount> voiceGains{};
    // A little variation of pitch, the same on every run.
    std::minstd_rand pitchSequence{30u};
};
