/*
 * Plays sound effects and runs the background music through the platform's sound service, with the
 * on/off states, volume and track number kept in KezMain rather than here. One shared channel,
 * KezMain::BGM_SoundChannel, carries the music, and the code that replaces it stops the old one
 * first. Starting music and changing track both end in newSoundChannelPlease, which reads track
 * and volume from KezMain, so those must be set before the call. Effects go out by name and do not
 * touch that channel.
 */
#include "controllers/SFXController.h"

#include <algorithm>
#include <cstdint>

#include "KezMain.h"
#include "platform/IdleSoundChannel.h"
#include "platform/Services.h"

bool SFXController::effectsLoaded = false;

void SFXController::preLoadSFX() {
    if (effectsLoaded) return;
    effectsLoaded = true;
    // A missing file only leaves its effect silent.
    for (const std::string& name : KezMain::SFXarray) platform::services().sound->loadEffect(name);
}

void SFXController::playSFX(const std::string& name) {
    if (KezMain::soundStatus != KezMain::STRING_FOR_SOUND_ON) return;
    const auto& names = KezMain::SFXarray;
    if (std::find(names.begin(), names.end(), name) == names.end()) return;
    platform::services().sound->playEffect(name);
}

void SFXController::updateSoundStates(const std::string& state) {
    if (state == KezMain::STRING_FOR_SOUND_ON || state == KezMain::STRING_FOR_SOUND_OFF) {
        KezMain::soundStatus = state;
    } else if (state == KezMain::STRING_FOR_MUSIC_ON) {
        // Music starts only on a change from off to on. The old status is tested before it is
        // overwritten, so a repeated musicOn does not restart the track.
        if (KezMain::musicStatus == KezMain::STRING_FOR_MUSIC_OFF && KezMain::gameHasBegun)
            newSoundChannelPlease();
        KezMain::musicStatus = state;
    } else if (state == KezMain::STRING_FOR_MUSIC_OFF) {
        if (KezMain::BGM_SoundChannel) KezMain::BGM_SoundChannel->stop();
        KezMain::musicStatus = state;
    }
}

void SFXController::setAudioVolume(const std::string& kind, kez::Number volume) {
    const double v = platform::clampVolume(volume);
    if (kind == "music") {
        if (KezMain::BGM_SoundChannel) KezMain::BGM_SoundChannel->setVolume(v);
        KezMain::startingMusicVolume = v;
    } else if (kind == "master") {
        platform::services().sound->setMasterVolume(v);
    }
}

void SFXController::changeBackgroundTrack(kez::Int step) {
    const auto count = static_cast<kez::Int>(MUSIC_TRACKS.size());
    // Also brings a track index from outside the list back into it.
    const int64_t next = (static_cast<int64_t>(KezMain::currentBackgroundMusic) + step) % count;
    // A C++ remainder keeps the sign of its left operand: from track 0 with step -1, -1 % 6 is -1,
    // and adding 6 gives 5. From track 5 with step +1, 6 % 6 gives 0.
    KezMain::currentBackgroundMusic = static_cast<kez::Int>(next < 0 ? next + count : next);
    KezMain::musicStatus = KezMain::STRING_FOR_MUSIC_OFF;
    if (KezMain::BGM_SoundChannel) KezMain::BGM_SoundChannel->stop();
    newSoundChannelPlease();
    KezMain::musicStatus = KezMain::STRING_FOR_MUSIC_ON;
}

void SFXController::newSoundChannelPlease(const std::string& /*tag*/) {
    const auto count = static_cast<kez::Int>(MUSIC_TRACKS.size());
    kez::Int track = KezMain::currentBackgroundMusic;
    if (track < 0 || track >= count) track = KezMain::START_BG_MUSIC_TRACK;
    const double volume = platform::clampVolume(KezMain::startingMusicVolume);
    if (KezMain::BGM_SoundChannel) KezMain::BGM_SoundChannel->stop();
    auto channel = platform::services().sound->playMusic(MUSIC_TRACKS[static_cast<size_t>(track)],
                                                         MUSIC_START_MS, MUSIC_LOOPS, volume);
    // When playMusic gives no channel, the idle one stands in for it.
    if (!channel) channel = platform::services().sound->idleChannel();
    if (channel) channel->setVolume(volume);
    KezMain::BGM_SoundChannel = channel;
}

void SFXController::useIdleChannel() {
    if (KezMain::BGM_SoundChannel) KezMain::BGM_SoundChannel->stop();
    KezMain::BGM_SoundChannel = platform::services().sound->idleChannel();
}

void SFXController::resetForTests() {
    effectsLoaded = false;
}
