#pragma once
#include <memory>
#include <string>

#include "platform/SoundChannel.h"

namespace platform {

// Short effects and music. Effects are the files assets/sfx/<name>.mp3, music tracks the files
// assets/music/<name>.mp3. A file that is missing or cannot be decoded stays silent: playing it
// gives a channel that is not playing, never an error.
class SoundService {
public:
    // Plays a track again and again until stopped (loops of the largest int mean the same).
    static constexpr int LOOP_FOREVER = -1;

    virtual ~SoundService() = default;

    // False when there is no sound output at all (every play is then silent).
    virtual bool isSupported() const = 0;

    // Loads an effect ahead of its first play; true when it is ready. Loading twice is harmless.
    virtual bool loadEffect(const std::string& name) = 0;

    // Plays an effect once from its start; plays may overlap. Loads it first when needed.
    virtual std::shared_ptr<SoundChannel> playEffect(const std::string& name) = 0;

    // Starts a music track `startMs` into it at `volume`, played once and then `loops` times
    // more (LOOP_FOREVER or any negative count for endless). Only one track plays at a time:
    // starting one ends the one before, whose channel then reports that it is not playing.
    virtual std::shared_ptr<SoundChannel> playMusic(const std::string& name, double startMs,
                                                    int loops, double volume) = 0;

    // A channel that plays nothing (see IdleSoundChannel).
    virtual std::shared_ptr<SoundChannel> idleChannel() = 0;

    // The volume of all sound, effects and music alike, 0..1.
    virtual void setMasterVolume(double volume) = 0;
    virtual double masterVolume() const = 0;
};

}  // namespace platform
