#pragma once

#include "game/game.h"
#include "view/sound/soundoutput.h"
#include "view/sound/tablesounds.h"

// The table heard in the window: the game's sounds, each started at the
// frame that draws it, through the sound output, unless muted. Sound is on
// at the first start; the M key mutes and unmutes, and the choice is kept
// for the next start.
class SoundPlayer {
public:
    SoundPlayer();

    // The game's listener whose sounds this plays.
    TableSounds& sounds() { return tableSounds; }
    SoundOutput& output() { return soundOutput; }

    // Plays what the game made since the last call.
    void playDue(const Game::Camera& listener);
    // Plays what a shot finished at once made: one contact and the drops.
    void playFinished(const Game::Camera& listener);
    // A restart: what waits is dropped.
    void clear();

    bool isMuted() const { return muted; }
    void toggleMuted();

private:
    void play(const std::vector<SoundEvent>& events, const Game::Camera& listener);

    TableSounds tableSounds;
    SoundOutput soundOutput;
    bool muted;
};
