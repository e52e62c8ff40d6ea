#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <vector>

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

// A large picture let go, then a menu's pictures made among small blocks that outlast them and
// let go when it closes: their memory goes back to the system, none is kept as free heap.
TEST(DesktopServices, PicturesLetGoLeaveNoFreeHeapBehind) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator is not the one the game runs on";
#endif
    platform::applyMemorySettings();
    void* volatile frame = std::malloc(8u << 20);
    std::free(frame);
    std::vector<void*> pictures, lasting;
    for (int i = 0; i < 40; ++i) {
        pictures.push_back(std::malloc(1u << 20));
        std::memset(pictures.back(), 1, 1u << 20);
        lasting.push_back(std::malloc(64));
    }
    for (void* p : pictures) std::free(p);
    EXPECT_LT(mallinfo2().fordblks, 4u << 20);
    for (void* p : lasting) std::free(p);
}

}  // namespace
