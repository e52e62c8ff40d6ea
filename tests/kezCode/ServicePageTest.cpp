/*
 * Drives the workshop's service page on a headless stage and checks what it shows and stores. The
 * tests write pet data straight into static fields of Kezmind and KezMain, call the page or send
 * it a click, then read back bars, kit counts, message texts or parents. The page must be open
 * first, and the bars are read after refreshSysStatsWindowOnService has run on the new values.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "IGM/workshop/ServicePage.h"
#include "IGM/workshop/Workshop.h"
#include "KezMain.h"
#include "MessageBox.h"
#include "controllers/ArrayController.h"
#include "controllers/Kezmind.h"
#include "display/MouseEvent.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"
#include "support/WorkshopPageTest.h"

namespace {

// Every text shown on the stage inside message boxes, joined.
std::string messageTexts(const display::DisplayObjectContainer& c, bool inBox = false) {
    // Once a MessageBox is met, the flag goes down with the recursion, so text nested deeper in
    // the box counts too. The "|" keeps two neighbouring fields from joining into a match that
    // neither holds.
    std::string out;
    for (int i = 0; i < c.numChildren(); ++i) {
        auto child = c.getChildAt(i);
        const bool box = inBox || std::dynamic_pointer_cast<MessageBox>(child) != nullptr;
        if (auto tf = std::dynamic_pointer_cast<display::TextField>(child); tf && box)
            out += tf->text() + "|";
        if (auto sub = std::dynamic_pointer_cast<display::DisplayObjectContainer>(child))
            out += messageTexts(*sub, box);
    }
    return out;
}

class ServicePageTest : public testsupport::WorkshopPageTest {
protected:
    void SetUp() override { openWorkshop(Pet::None); }
    std::shared_ptr<ServicePage> open() { return openPage<ServicePage>(); }
    std::shared_ptr<display::MovieClip> bar(const std::shared_ptr<ServicePage>& p,
                                            const char* name) {
        return p->statsWindow()->getChildByNameAs<display::MovieClip>(name);
    }
};

TEST_F(ServicePageTest, BarsFollowTheRatioRuleWithSpeedAndSpaceCountedFromOne) {
    auto page = open();
    const double W = page->fullStartBarStartingWidth;
    // With a width of 0 the expected widths below would be 0 as well and would prove little.
    ASSERT_GT(W, 0);
    struct Case {
        const char* what;
        double dust, maxSpace, usage, speed, memory;
        int dustFrame;
        double dustWidth;
        int spaceFrame;
        double spaceWidth;
        int speedFrame;
        int memFrame;
    };
    // Speed 2000 of 6400 is 31.25 percent, cut to 31, plus one gives frame 32. Usage 25.5 of 100
    // leaves 74.5, cut to 74: width 0.74 of W, frame 75.
    const Case cases[] = {
        {"nothing fitted", 0, 0, 0, 0, 0, 1, 0, 1, W, 1, 1},
        {"full dust, a quarter used", 100, 100, 25.5, 2000, 3, 100, W, 75, std::floor(0.74 * W), 32,
         4},
        // 29 / 100 times 100 lies just under 29 in doubles.
        {"free 29 of 100", 50, 100, 71, 6400, 24, 50, std::floor(W * 0.5), 29, std::floor(W * 0.29),
         101, 25},
    };
    for (const Case& c : cases) {
        Kezmind::dustBuildup = c.dust;
        KezMain::maxSpace = c.maxSpace;
        Kezmind::currentHardDriveUsage = c.usage;
        Kezmind::currentCoreSpeed = c.speed;
        Kezmind::currentMemory = c.memory;
        // The rows share one page, so row two must bring the dust bar back to W from the 0 left by
        // row one; scaling the current width would keep it at 0.
        page->refreshSysStatsWindowOnService();
        EXPECT_EQ(bar(page, "dustBar")->currentFrame(), c.dustFrame) << c.what;
        EXPECT_DOUBLE_EQ(bar(page, "dustBar")->width(), c.dustWidth) << c.what;
        EXPECT_EQ(bar(page, "spaceBar")->currentFrame(), c.spaceFrame) << c.what;
        EXPECT_DOUBLE_EQ(bar(page, "spaceBar")->width(), c.spaceWidth) << c.what;
        EXPECT_EQ(bar(page, "speedBar")->currentFrame(), c.speedFrame) << c.what;
        EXPECT_EQ(bar(page, "memBar")->currentFrame(), c.memFrame) << c.what;
    }
    // A new pet: draw 22 of 247 and heat 30 of 211.
    Kezmind::currentConsumptionRate = 22;
    Kezmind::currentHeatOutput = 30;
    page->refreshSysStatsWindowOnService();
    // No one is added here: 22 / 247 is 8.9 percent and shows frame 8, 30 / 211 is 14.2 percent
    // and shows frame 14.
    EXPECT_EQ(bar(page, "powerBar")->currentFrame(), 8);
    EXPECT_EQ(bar(page, "heatBar")->currentFrame(), 14);
    auto label = page->statsWindow()->getChildByNameAs<display::TextField>("pastQTF");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "PASTE QUAL");
}

TEST_F(ServicePageTest, KitCountsAreStoredPerSlotAndOtherSlotsChangeNothing) {
    auto page = open();
    *KezMain::consumableInventory[1] = {"Repairkit001", "Repairkit007", "Repairkit001"};
    page->refreshCount(1, "Repairkit001");
    EXPECT_EQ(page->count1, 2);
    page->refreshCount(1, "Repairkit007");
    page->refreshCount(2, "Repairkit009");
    // Slot 4 must leave count1 at the 1 stored for Repairkit007; writing there would bring back
    // the 2 of Repairkit001.
    page->refreshCount(4, "Repairkit001");
    EXPECT_EQ(page->count1, 1);
    EXPECT_EQ(page->count2, 0);
    EXPECT_EQ(page->count3, 0);
}

TEST_F(ServicePageTest, DriveWorkWithTheStockDriveExplainsAndLeavingIsRefusedWithTheText) {
    auto page = open();
    auto hdd = std::make_shared<display::Sprite>();
    hdd->setName("HDD");
    page->addChild(hdd);
    display::MouseEvent click(display::MouseEvent::CLICK);
    hdd->addEventListener(display::MouseEvent::CLICK, page, &ServicePage::navigateServiceBay);
    hdd->dispatchEvent(click);
    EXPECT_NE(messageTexts(h.stage()).find("nothing to maintain yet"), std::string::npos);
    page->preventFromLeaving(nullptr);
    EXPECT_NE(messageTexts(h.stage()).find("You can't leave yet."), std::string::npos);
    // The earlier boxes are still open, so this text has to differ from the default one for the
    // search to prove anything.
    page->preventFromLeavingMessage = "Finish first.";
    page->preventFromLeaving(nullptr);
    EXPECT_NE(messageTexts(h.stage()).find("Finish first."), std::string::npos);
}

TEST_F(ServicePageTest, HomeAndCloseTakeThePageAndItsBayScreenDown) {
    auto page = open();
    auto screen = std::make_shared<display::Sprite>();
    page->serviceBayHolder()->addChild(screen);
    h.tap(20 + 345 + 20, 20 + 109 + 26);
    // The local pointers keep page and screen alive after their removal, so their parents can
    // still be asked.
    EXPECT_FALSE(page->parent());
    EXPECT_FALSE(screen->parent());
    EXPECT_TRUE(workshop->homePage()->visible());
}

}  // namespace
