/*
 * Checks how the workshop's system statistics window turns the pet's figures into bar frames, bar
 * widths and captions. The fixture builds the window from the symbol library and keeps the full
 * bar width that setUp returns, which every redraw needs. Tests write the static figures in
 * Kezmind and KezMain, call redraw and read the named children back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "IGM/workshop/StatsRatioBar.h"
#include "IGM/workshop/SystemStatsWindow.h"
#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "display/TextField.h"
#include "reuse/GameSymbols.h"

namespace {

class SystemStatsWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The figures are static, so values left by another test would otherwise show in the bars.
        KezMain::resetRecordForTests();
        Kezmind::resetStatics();
        window = GameSymbols::library().create("StatsSystemWindow");
        ASSERT_TRUE(window);
        W = SystemStatsWindow::setUp(window);
        // The width checks compare against W, and a zero would let an empty bar pass as a full
        // one. A failed assertion here also keeps the test body from running.
        ASSERT_GT(W, 0);
    }
    std::shared_ptr<display::MovieClip> bar(const char* name) {
        return window->getChildByNameAs<display::MovieClip>(name);
    }
    std::string text(const char* name) {
        auto tf = window->getChildByNameAs<display::TextField>(name);
        return tf ? tf->text() : "<none>";
    }
    std::shared_ptr<display::MovieClip> window;
    double W = 0;
};

// Only consumption and heat are set; the other readouts come from the reset state. With no
// processor or drive fitted, those two bars stand at full width on frame 1 and a caption replaces
// the figures.
TEST_F(SystemStatsWindowTest, ANewPetWithNothingFittedShowsTheStockReadouts) {
    Kezmind::currentConsumptionRate = 22;
    Kezmind::currentHeatOutput = 30;
    SystemStatsWindow::redraw(window, W);
    // 22 / 247 * 100 is 8.9, cut down to 8; this bar does not add one to its frame.
    EXPECT_EQ(bar("powerBar")->currentFrame(), 8);
    EXPECT_EQ(bar("heatBar")->currentFrame(), 14);
    EXPECT_DOUBLE_EQ(bar("powerBar")->width(), 8);  // 22 of 247 on a 100 px bar
    EXPECT_EQ(bar("memBar")->currentFrame(), 1);
    EXPECT_EQ(bar("speedBar")->currentFrame(), 1);
    EXPECT_DOUBLE_EQ(bar("speedBar")->width(), W);
    EXPECT_EQ(text("speedDataTextBox"), "[8080 MICROPROCESSOR]");
    EXPECT_EQ(bar("spaceBar")->currentFrame(), 1);
    EXPECT_DOUBLE_EQ(bar("spaceBar")->width(), W);
    EXPECT_EQ(text("spaceDataTextBox"), "[CMOS STORAGE ONLY]");
    EXPECT_EQ(text("sysStatsFreeCPUSpeed"), "CPU SPEED");
}

TEST_F(SystemStatsWindowTest, FittedPartsShowTheirFiguresAgainstTheMaxima) {
    struct Case {
        const char* what;
        double power, speed, memory, maxSpace, usage;
        int powerFrame, speedFrame, memFrame, spaceFrame;
        std::string speedText, spaceText;
    };
    // Speed shows the added frame: 2000 / 6400 is 31.25 percent, cut to 31, plus one is 32. Power
    // 2 of 247 cuts to 0, yet the clip stays on frame 1, its first. Free space is maxSpace less
    // usage, so 190 - 235 gives -45.
    const Case cases[] = {
        {"a bare drive", 2, 2000, 24, 190, 0, 1, 32, 25, 101, "2000 / 6400", "190 / 190"},
        {"over the capacity", 300, 6400, 2, 190, 235, 121, 101, 3, 1, "6400 / 6400", "-45 / 190"},
    };
    for (const Case& c : cases) {
        Kezmind::currentConsumptionRate = c.power;
        Kezmind::currentCoreSpeed = c.speed;
        Kezmind::currentMemory = c.memory;
        KezMain::maxSpace = c.maxSpace;
        Kezmind::currentHardDriveUsage = c.usage;
        SystemStatsWindow::redraw(window, W);
        // The clip stops at its last frame when the rule asks for more.
        EXPECT_EQ(bar("powerBar")->currentFrame(), std::min(c.powerFrame, 101)) << c.what;
        EXPECT_EQ(bar("speedBar")->currentFrame(), c.speedFrame) << c.what;
        EXPECT_EQ(bar("memBar")->currentFrame(), c.memFrame) << c.what;
        EXPECT_EQ(bar("spaceBar")->currentFrame(), c.spaceFrame) << c.what;
        EXPECT_EQ(text("speedDataTextBox"), c.speedText) << c.what;
        EXPECT_EQ(text("spaceDataTextBox"), c.spaceText) << c.what;
    }
    // A draw above the maximum draws past the full width; a negative free space draws nothing.
    EXPECT_DOUBLE_EQ(bar("powerBar")->width(), 121);  // 300 of 247 on a 100 px bar
    EXPECT_DOUBLE_EQ(bar("spaceBar")->width(), 0);
    // The quotient first, then times 100: 29 / 100 lands just under 29.
    EXPECT_EQ(StatsRatioBar::frameFor(29.0 / 100, false), 28);
    EXPECT_EQ(StatsRatioBar::frameFor(74.0 / 100, true), 75);
}

}  // namespace
