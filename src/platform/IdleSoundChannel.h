#pragma once
#include "platform/SoundChannel.h"

namespace platform {

// A channel that plays nothing but keeps a volume and takes a stop, so the game always has a
// music channel to set the volume on before any music has started.
class IdleSoundChannel : public SoundChannel {
public:
    explicit IdleSoundChannel(double volume = 1.0);
    void setVolume(double volume) override;
    double volume() const override { return volume_; }
    void stop() override {}
    bool isPlaying() const override { return false; }

private:
    double volume_ = 1.0;
};

// Volumes outside 0..1 (and not-a-number) are brought into range: NaN counts as silence.
double clampVolume(double volume);

}  // namespace platform
