/*
 * Points the platform's shared service table at this object's fakes while it lives, and resets the
 * table on destruction.
 */
#include "support/FakeServices.h"

#include "platform/Services.h"

namespace testsupport {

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

}  // namespace testsupport
