/*
 * Moves waiting table sounds to the output, or discards them while muted, and keeps the mute
 * choice in QSettings.
 */
#include "view/sound/soundplayer.h"

#include <QSettings>

namespace {

// Where the player's choices are kept.
QSettings playerChoices()
{
    return QSettings(QStringLiteral("kestrune"), QStringLiteral("kestrune"));
}

const QString mutedKey = QStringLiteral("sound/muted");

} // namespace

SoundPlayer::SoundPlayer() : muted(playerChoices().value(mutedKey, false).toBool()) {}

void SoundPlayer::playDue(const Game::Camera& listener)
{
    // The queue is emptied even when muted, so unmuting does not release a burst of old sounds.
    play(tableSounds.takeDue(), listener);
}

void SoundPlayer::playFinished(const Game::Camera& listener)
{
    play(tableSounds.takeFinished(), listener);
}

void SoundPlayer::clear()
{
    tableSounds.clear();
    soundOutput.stopAll();
}

void SoundPlayer::toggleMuted()
{
    muted = !muted;
    if (muted) {
        // The muted flag only holds back new sounds; voices already playing must be stopped here.
        soundOutput.stopAll();
    }
    playerChoices().setValue(mutedKey, muted);
}

void SoundPlayer::play(const std::vector<SoundEvent>& events, const Game::Camera& listener)
{
    if (!muted) {
        soundOutput.play(events, listener);
    }
}
