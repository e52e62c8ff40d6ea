/*
 * Constructor and setter share one clamp, so the stored volume stays within 0..1.
 */
#include "platform/IdleSoundChannel.h"

#include <cmath>

namespace platform {

double clampVolume(double volume) {
    // NaN fails every comparison, so it needs its own test.
    if (std::isnan(volume) || volume < 0.0) return 0.0;
    return volume > 1.0 ? 1.0 : volume;
}

IdleSoundChannel::IdleSoundChannel(double volume) : volume_(clampVolume(volume)) {}

void IdleSoundChannel::setVolume(double volume) {
    volume_ = clampVolume(volume);
}

}  // namespace platform
