/*
 * Answers sound requests with idle channels and picture requests with a delayed "unsupported".
 */
#include "platform/NullServices.h"

#include "platform/IdleSoundChannel.h"

namespace platform {

std::shared_ptr<SoundChannel> NullSoundService::playEffect(const std::string&) {
    return std::make_shared<IdleSoundChannel>();
}

std::shared_ptr<SoundChannel> NullSoundService::playMusic(const std::string&, double, int,
                                                          double volume) {
    // Only the volume is passed on to the channel; the other arguments go unused.
    return std::make_shared<IdleSoundChannel>(volume);
}

std::shared_ptr<SoundChannel> NullSoundService::idleChannel() {
    return std::make_shared<IdleSoundChannel>();
}

void NullSoundService::setMasterVolume(double volume) {
    master_ = clampVolume(volume);
}

// The answer still comes through poll(), like a real picker's, so callers see one order.
void NullImagePicker::pick(Callback done) {
    pending_ = std::move(done);
}

void NullImagePicker::poll() {
    if (!pending_) return;
    // The callback is moved out and the member cleared before the call, so a `pick` made from
    // inside it stays pending for the next `poll`.
    Callback done = std::move(pending_);
    pending_ = nullptr;
    done(PickResult{PickResult::Kind::Unsupported, {}});
}

}  // namespace platform
