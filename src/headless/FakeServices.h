#pragma once
#include <memory>

#include "headless/FakeAds.h"
#include "headless/FakeImagePicker.h"
#include "headless/FakeLinks.h"
#include "headless/FakeSocial.h"
#include "headless/FakeSound.h"
#include "headless/FakeVibration.h"

namespace headless {

// Installs a fake in every service slot for the life of the object, then puts the
// do-nothing stand-ins back.
struct FakeServices {
    FakeServices();
    ~FakeServices();
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    std::shared_ptr<FakeSound> sound = std::make_shared<FakeSound>();
    std::shared_ptr<FakeImagePicker> imagePicker = std::make_shared<FakeImagePicker>();
    std::shared_ptr<FakeLinks> links = std::make_shared<FakeLinks>();
    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
    std::shared_ptr<FakeSocial> social = std::make_shared<FakeSocial>();
    std::shared_ptr<FakeVibration> vibration = std::make_shared<FakeVibration>();
};

}  // namespace headless
