#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Services.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/SdlSound.h"

namespace {

// Headless, the desktop wiring must stand up and answer every call without a device.
TEST(DesktopServices, InstallAndUseWithoutDevices) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::installDesktopServices();
    auto& s = platform::services();
    EXPECT_TRUE(s.sound->isSupported());
    // The device opens off the game's thread; once it has, effects play.
    auto opening = std::dynamic_pointer_cast<platform::OpeningSound>(s.sound);
    ASSERT_TRUE(opening);
    opening->waitUntilOpen();
    EXPECT_TRUE(s.sound->isSupported());
    EXPECT_TRUE(s.sound->playEffect("clink")->isPlaying());
    EXPECT_FALSE(s.ads->isSupported());
    EXPECT_FALSE(s.social->isSupported());
    EXPECT_FALSE(s.social->isNetworkSupported());
    EXPECT_EQ(s.links->open(""), platform::LinkResult::Refused);
    s.vibration->vibrate(500);
    platform::resetServices();
    EXPECT_FALSE(s.sound->isSupported());
}

}  // namespace
