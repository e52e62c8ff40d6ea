#pragma once
#include <memory>

#include "platform/AdService.h"
#include "platform/ImagePicker.h"
#include "platform/LinkOpener.h"
#include "platform/SocialService.h"
#include "platform/SoundService.h"
#include "platform/VibrationService.h"

namespace platform {

// The device services the game reaches. Every slot starts with a stand-in that supports
// nothing and does nothing, so game code never checks for null; the desktop entry point
// installs the real ones and tests install fakes.
struct Services {
    Services();

    std::shared_ptr<SoundService> sound;
    std::shared_ptr<ImagePicker> imagePicker;
    std::shared_ptr<LinkOpener> links;
    std::shared_ptr<AdService> ads;
    std::shared_ptr<SocialService> social;
    std::shared_ptr<VibrationService> vibration;
};

// The process-wide slot.
Services& services();

// Puts the do-nothing stand-ins back in every slot.
void resetServices();

// Work the services finish on the game thread (a closed picker). Called once per frame.
void pollServices();

}  // namespace platform
