/*
 * Shares its own fakes with the global service slots, so a test can inspect through this object
 * what the program called.
 */
#include "headless/FakeServices.h"

#include "platform/Services.h"

namespace headless {

FakeServices::FakeServices() {
    auto& s = platform::services();
    s.sound = sound;
    s.imagePicker = imagePicker;
    s.links = links;
    s.ads = ads;
    s.social = social;
    s.vibration = vibration;
}

FakeServices::~FakeServices() {
    platform::resetServices();
}

}  // namespace headless
