#include "platform/Services.h"

#include "platform/NullServices.h"

namespace platform {

Services::Services()
    : sound(std::make_shared<NullSoundService>()),
      imagePicker(std::make_shared<NullImagePicker>()),
      links(std::make_shared<NullLinkOpener>()),
      ads(std::make_shared<NullAdService>()),
      social(std::make_shared<NullSocialService>()),
      vibration(std::make_shared<NullVibrationService>()) {}

Services& services() {
    static Services slot;
    return slot;
}

void resetServices() {
    services() = Services();
}

void pollServices() {
    // Keep the picker alive while its callback runs: the callback may install another.
    if (auto picker = services().imagePicker) picker->poll();
}

}  // namespace platform
