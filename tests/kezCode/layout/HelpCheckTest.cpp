// The help check on a small stage: a page whose card lies over what it explains, or whose
// dimming darkens it, is named; a page that leaves it in sight is not.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "TutorialOverlay.h"
#include "display/Shape.h"
#include "display/Sprite.h"
#include "headless/FakeServices.h"
#include "headless/HelpCheck.h"
#include "headless/SaveLoadTestState.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"

namespace {

class HelpCheckTest : public ::testing::Test {
protected:
    headless::TempPrefDir prefs;
    headless::FakeServices fakes;
    headless::StageHarness h;
    std::shared_ptr<TutorialOverlay> tute;

    void SetUp() override {
        savetest::freshProcess();
        // The store's category grid, as the store's first help page names it.
        auto page = std::make_shared<display::Sprite>();
        page->setName("homePage");
        auto grid = std::make_shared<display::Shape>();
        grid->setName("buttons");
        grid->graphics().beginFill(0x33ACCD, 1);
        grid->graphics().drawRect(82, 238, 311, 368);
        grid->graphics().endFill();
        page->addChild(grid);
        h.stage().addChild(page);
        tute = h.stage().addChild(std::make_shared<TutorialOverlay>());
        tute->helpMe("store", "bottomRight");
        h.step(10);
    }
    bool has(const std::string& kind, const std::string& path) {
        const auto all = headless::checkHelp(h.stage());
        return std::any_of(all.begin(), all.end(),
                           [&](const auto& f) { return f.kind == kind && f.path == path; });
    }
};

TEST_F(HelpCheckTest, ACardOverWhatItExplainsOrADimmingOverItIsNamed) {
    EXPECT_TRUE(headless::checkHelp(h.stage()).empty());
    // The card back on the grid, and the dimming whole again, as help was laid out before.
    auto window = tute->getChildByNameAs<display::DisplayObject>("tuteWindow");
    window->setY(0);
    EXPECT_TRUE(has("helpCard", "homePage.buttons"));
    auto dim = std::dynamic_pointer_cast<display::Shape>(tute->getChildByName("dim"));
    ASSERT_TRUE(dim);
    dim->graphics().clear();
    dim->graphics().beginFill(0x0E141C, 0.55);
    dim->graphics().drawRect(0, 0, 480, 800);
    dim->graphics().endFill();
    EXPECT_TRUE(has("helpDim", "homePage.buttons"));
}

TEST_F(HelpCheckTest, APageNamingWhatTheScreenLacksIsNamedButAHiddenOneIsNot) {
    h.find("homePage.buttons")->setVisible(false);
    h.step();
    EXPECT_TRUE(headless::checkHelp(h.stage()).empty());
    h.find("homePage")->setName("elsewhere");
    EXPECT_TRUE(has("helpSubject", "homePage.buttons"));
}

}  // namespace
