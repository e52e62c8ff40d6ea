// A snapshot taken in the desktop window at phone size: the picture has the window's pixels.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <turbojpeg.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "KezMain.h"
#include "display/Sprite.h"
#include "headless/FakeServices.h"
#include "headless/TempPrefDir.h"
#include "overlays/CameraOverlay.h"
#include "platform/PrivateStorage.h"
#include "platform/desktop/DesktopHost.h"

namespace {

TEST(SnapshotSize, ASnapshotInA1080By1920WindowHasItsPixels) {
    // The last argument 0 keeps a driver already set in the environment; "dummy" is used only when
    // none is. It has to be set before the host opens its window.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    headless::TempPrefDir prefs;
    headless::FakeServices fakes;
    KezMain::resetRecordForTests();
    platform::DesktopHost host;
    host.open();
    SDL_SetWindowSize(host.window(), 1080, 1920);
    auto screen = host.stage()->addChild(std::make_shared<display::Sprite>());
    // The stage is 480 by 800 units, and this rectangle covers it all, so there is a picture
    // behind the overlay to capture.
    screen->graphics().beginFill(0x336699);
    screen->graphics().drawRect(0, 0, 480, 800);
    auto holder = screen->addChild(std::make_shared<display::Sprite>());
    host.run(2);
    // Both sizes must already be the window's here, otherwise the JPEG size checked at the end
    // would say nothing about a phone-sized window.
    ASSERT_EQ(host.stage()->displayWidth(), 1080);
    ASSERT_EQ(host.stage()->displayHeight(), 1920);

    KezMain::takingPic = true;
    holder->addChild(
        std::make_shared<CameraOverlay>(std::vector<std::string>{"Good", "Happy", "97%"}, "Zed"));
    host.run(4 * 30);  // the countdown, the capture, the file
    // The file is written off the frame loop: a slow disk takes longer.
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         KezMain::takingPic && std::chrono::steady_clock::now() < until;)
        host.run(1);
    // Tells a finished snapshot from a loop that ran out its 20 seconds with the flag still set.
    EXPECT_FALSE(KezMain::takingPic);

    const auto jpeg = platform::PrivateStorage().readFile(platform::PrivateStorage::CAPTURE_FOLDER,
                                                          "pic_00001.jpg");
    // The pointer is dereferenced below, so a missing file must stop the test here.
    ASSERT_TRUE(jpeg);
    tjhandle tj = tjInitDecompress();
    int w = 0, h = 0, sub = 0, space = 0;
    ASSERT_EQ(tjDecompressHeader3(tj, jpeg->data(), static_cast<unsigned long>(jpeg->size()), &w,
                                  &h, &sub, &space),
              0);
    tjDestroy(tj);
    // For this window the picture must be 1059 by 960 pixels.
    EXPECT_EQ(w, 1080 - 21);
    EXPECT_EQ(h, 1920 / 2);
}

}  // namespace
