#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "IntroAnimations.h"
#include "KezMain.h"
#include "MenuScreens.h"
#include "controllers/Kezmind.h"
#include "display/Event.h"
#include "display/TextField.h"
#include "headless/SaveLoadTestState.h"
#include "overlays/TestingOverlay.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"

namespace {

// Hears the app's activation on the root, noting whether the root had already answered it.
struct ActivateSpy {
    int heard = 0;
    bool rootWentFirst = false;
    void hear(display::Event&) {
        ++heard;
        rootWentFirst = Kezmind::beingPlayedWith;
    }
};

class TestingOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        savetest::freshProcess();
        root = h.stage().addChild(std::make_shared<KezMain>());
    }
    std::string text(const char* field) {
        auto tf = root->testingOverlay
                      ? root->testingOverlay->getChildByNameAs<display::TextField>(field)
                      : nullptr;
        return tf ? tf->text() : "<none>";
    }
    bool overlayOnTop() {
        return root->numChildren() > 0 &&
               root->getChildAt(root->numChildren() - 1) == root->testingOverlay;
    }

    headless::TempPrefDir prefs;
    headless::FakeServices fakes;
    headless::StageHarness h;
    std::shared_ptr<KezMain> root;
};

TEST_F(TestingOverlayTest, ShowsMemoryEveryFrameAndTheFrameRateEachSecondAboveEveryScreen) {
    EXPECT_EQ(root->testingOverlay != nullptr, KezMain::TESTING);  // the build switch decides
    root->addTestingOverlay();
    auto overlay = root->testingOverlay;
    ASSERT_TRUE(overlay);
    EXPECT_DOUBLE_EQ(overlay->x(), 0);
    EXPECT_DOUBLE_EQ(overlay->y(), 80);
    EXPECT_TRUE(overlay->getChildByName("MIVStats")->visible());

    h.step();
    const std::string mem = text("memText");
    ASSERT_EQ(mem.rfind("MEM USE = ", 0), 0u) << mem;
    ASSERT_GT(mem.size(), 13u);
    EXPECT_EQ(mem.substr(mem.size() - 3), " MB");
    const double megabytes = std::stod(mem.substr(10));
    EXPECT_GT(megabytes, 1);
    EXPECT_LT(megabytes, 100000);
    EXPECT_EQ(text("fpsText"), "");  // not a second yet

    const int perSecond = static_cast<int>(h.stage().frameRate());
    h.step(perSecond);
    EXPECT_EQ(text("fpsText"), "FPS = " + std::to_string(perSecond));

    // The intro hands over to the menu pages; the overlay is back on top the frame after.
    ASSERT_TRUE(root->intro);
    h.step(IntroAnimations::LAST_FRAME + 1);
    ASSERT_TRUE(root->menuScreen);
    EXPECT_TRUE(overlayOnTop());
    // It takes no touches: a tap on it goes to the screen beneath.
    auto under = h.objectAt(overlay->x() + 20, overlay->y() + 10);
    EXPECT_FALSE(under && (under == overlay || under->parent() == overlay));
}

TEST_F(TestingOverlayTest, StartingOverDropsAndRenewsTheRootsHandlersAndKeepsOneOverlay) {
    root->addTestingOverlay();
    auto spy = std::make_shared<ActivateSpy>();
    root->addEventListener(display::Event::ACTIVATE, spy, &ActivateSpy::hear);
    Kezmind::beingPlayedWith = false;
    h.stage().activate();
    EXPECT_TRUE(spy->rootWentFirst);

    KezMain::gameOver = true;
    root->deleteKezSO();
    ASSERT_TRUE(root->menuScreen);
    // Dropped and registered again, the root's handlers now come after the spy's.
    Kezmind::beingPlayedWith = false;
    h.stage().deactivate();
    h.stage().activate();
    EXPECT_EQ(spy->heard, 2);
    EXPECT_FALSE(spy->rootWentFirst);
    EXPECT_TRUE(Kezmind::beingPlayedWith);  // and the root still answers, once

    int overlays = 0;
    for (int i = 0; i < root->numChildren(); ++i)
        if (std::dynamic_pointer_cast<TestingOverlay>(root->getChildAt(i))) ++overlays;
    EXPECT_EQ(overlays, 1);
    h.step();
    EXPECT_TRUE(overlayOnTop());
}

}  // namespace
