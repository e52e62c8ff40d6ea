#pragma once

namespace platform {

// One playback the game can hold on to: an effect, a music track or the idle channel. Volumes
// are 0..1 and clamped; a channel whose sound has ended or been replaced ignores every call.
class SoundChannel {
public:
    virtual ~SoundChannel() = default;
    virtual void setVolume(double volume) = 0;
    virtual double volume() const = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
};

}  // namespace platform
