/*
 * Drives the workshop menu with taps on a headless stage and checks which page is open, what
 * remains in the holder and how many close events were heard. Each test starts from a reset record
 * with help off; open() then puts a new Workshop into the holder and steps the stage once before
 * anything is tapped. Home-page taps are given in the page's own coordinates and shifted to the
 * stage by tapHome(), while HOME and CLOSE are tapped at stage points that include the workshop's
 * offset of 20.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "IGM/workshop/TeachPage.h"
#include "IGM/workshop/Workshop.h"
#include "KezMain.h"
#include "TutorialOverlay.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"

namespace {

struct Counter {
    int n = 0;
    void hear(display::Event&) { ++n; }
};

// The workshop in a stand-in game screen's in-game holder, which counts the close events.
class WorkshopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // KezMain's state is static, so without this a test would inherit what the one before it
        // set.
        KezMain::resetRecordForTests();
        KezMain::helpStatus = "helpOff";
        gameScreen = std::make_shared<display::Sprite>();
        holderIGM = std::make_shared<display::Sprite>();
        holderIGM->setName("holderIGM");
        gameScreen->addChild(holderIGM);
        h.stage().addChild(gameScreen);
        // Listening on the holder, not on a workshop, has the counter in place before the first
        // open() and keeps it across later ones.
        holderIGM->addEventListener(Workshop::TOGGLE_TOP_MENU_ICONS, toggles, &Counter::hear);
    }
    std::shared_ptr<Workshop> open() {
        auto w = std::make_shared<Workshop>();
        holderIGM->addChild(w);
        h.step();
        return w;
    }
    // The stage point of a spot on the home page.
    void tapHome(const std::shared_ptr<Workshop>& w, double x, double y) {
        auto home = w->homePage();
        // The game screen and its holder are never moved from the origin, so only the workshop's
        // and the home page's offsets are added.
        h.tap(w->x() + home->x() + x, w->y() + home->y() + y);
    }
    std::string text(const std::shared_ptr<display::DisplayObjectContainer>& in,
                     const std::string& name) {
        auto tf = in ? in->getChildByNameAs<display::TextField>(name) : nullptr;
        return tf ? tf->text() : "<none>";
    }
    // Looks at the stage's direct children only; an overlay nested deeper would not be counted.
    int overlaysOnStage() {
        int n = 0;
        for (int i = 0; i < h.stage().numChildren(); ++i)
            if (std::dynamic_pointer_cast<TutorialOverlay>(h.stage().getChildAt(i))) ++n;
        return n;
    }

    headless::TempPrefDir prefs;
    headless::FakeServices services;
    headless::StageHarness h;
    std::shared_ptr<display::Sprite> gameScreen, holderIGM;
    std::shared_ptr<Counter> toggles = std::make_shared<Counter>();
};

TEST_F(WorkshopTest, SixPageButtonsLieRowByRowWithTheSecondRowAt105) {
    auto w = open();
    EXPECT_EQ(w->x(), 20);
    EXPECT_EQ(w->y(), 20);
    EXPECT_EQ(text(w, "btnCloseTF"), "CLOSE");
    EXPECT_EQ(text(w->homePage(), "btnTeachTF"), "TEACH");
    struct Case {
        const char* name;
        double x, y;
    };
    // Columns are 109 apart (8, 117, 226) and rows 100 apart (5, 105).
    const Case cases[] = {{"DecoratePage", 8, 5},    {"ModifyPage", 117, 5},
                          {"UpgradePage", 226, 5},   {"InstallPage", 8, 105},
                          {"ServicePage", 117, 105}, {"TeachPage", 226, 105}};
    for (const Case& c : cases) {
        auto btn = w->homePage()->getChildByName(c.name);
        ASSERT_TRUE(btn) << c.name;
        EXPECT_EQ(btn->x(), c.x) << c.name;
        EXPECT_EQ(btn->y(), c.y) << c.name;
        EXPECT_EQ(btn->width(), 90) << c.name;
        EXPECT_EQ(btn->height(), 80) << c.name;
    }
    // The blocker covers the whole screen from the workshop's offset.
    EXPECT_EQ(w->blocker->x(), -20);
    EXPECT_EQ(w->blocker->width(), 480);
    EXPECT_EQ(w->blocker->height(), 800);
}

TEST_F(WorkshopTest, AClickBesideTheButtonsOpensNothingAndTheNextClickStillWorks) {
    auto w = open();
    // Column one ends at 8 + 90 = 98 and column two starts at 117; row one ends at 5 + 80 = 85 and
    // row two starts at 105. Both taps fall between those edges.
    tapHome(w, 103, 40);  // the gap between the first two columns
    tapHome(w, 50, 95);   // between the rows
    EXPECT_TRUE(w->homePage()->visible());
    EXPECT_EQ(w->holderWorkShopPage()->numChildren(), 0);
    // Half of a 90 x 80 button added to its corner: the centre of TEACH, (271, 145) on the home
    // page.
    tapHome(w, 226 + 45, 105 + 40);
    EXPECT_FALSE(w->homePage()->visible());
    ASSERT_EQ(w->holderWorkShopPage()->numChildren(), 1);
    EXPECT_EQ(w->workshopPageType, "kezCode.IGM.workshop.TeachPage");
    EXPECT_TRUE(std::dynamic_pointer_cast<TeachPage>(w->holderWorkShopPage()->getChildAt(0)));
}

TEST_F(WorkshopTest, TeachPageShowsItsTextsAndHomeLeadsBackToAFreshPage) {
    auto w = open();
    tapHome(w, 226 + 45, 105 + 40);
    // Holding the first page keeps it alive after HOME, so its parent can still be checked and the
    // second page cannot reuse its address, which the pointer comparison below relies on.
    auto first = std::dynamic_pointer_cast<TeachPage>(w->workshopPage);
    ASSERT_TRUE(first);
    EXPECT_EQ(text(first, "teachPageHeaderTF"), "TEACH YOUR MIV");
    EXPECT_NE(text(first, "teachPageTipTF").find("Coming soon"), std::string::npos);
    EXPECT_EQ(text(first, "workshopMenuBtnHomeTF"), "HOME");
    // With the home page hidden, a tap where its buttons were reaches no page button.
    tapHome(w, 8 + 45, 5 + 40);
    EXPECT_EQ(w->workshopPage, first);
    h.tap(20 + 345 + 20, 20 + 109 + 26);  // HOME
    EXPECT_TRUE(w->homePage()->visible());
    EXPECT_EQ(w->holderWorkShopPage()->numChildren(), 0);
    EXPECT_FALSE(first->parent());
    tapHome(w, 226 + 45, 105 + 40);
    ASSERT_TRUE(w->workshopPage);
    EXPECT_NE(w->workshopPage, first);
    // Opening pages and going HOME stay inside the workshop, so the holder hears no close event.
    EXPECT_EQ(toggles->n, 0);
}

TEST_F(WorkshopTest, CloseShutsTheOpenPageFirstAndTellsTheGameScreenOnce) {
    auto w = open();
    tapHome(w, 226 + 45, 105 + 40);
    // Taken before closing, so that the page can be examined once the workshop has let go of it.
    auto page = w->workshopPage;
    h.tap(20 + 390 + 25, 20 + 103 + 30);
    EXPECT_EQ(toggles->n, 1);
    EXPECT_FALSE(page->parent());
    EXPECT_FALSE(w->parent());
    EXPECT_EQ(holderIGM->numChildren(), 0);
}

TEST_F(WorkshopTest, ClosedByTheGameScreenSendsNothingButStillClosesThePage) {
    auto w = open();
    tapHome(w, 226 + 45, 105 + 40);
    auto page = w->workshopPage;
    // The game screen empties its holder through the held-menu close.
    std::shared_ptr<GameScreen::HeldMenu> held = w;
    // Called through the base type and with no event, unlike the CLOSE tap: the page and the
    // workshop are still detached, but the counter stays at 0.
    held->closeThis(nullptr);
    EXPECT_EQ(toggles->n, 0);
    EXPECT_FALSE(page->parent());
    EXPECT_EQ(holderIGM->numChildren(), 0);
}

TEST_F(WorkshopTest, HelpShowsAboveTheWorkshopOnlyWhileDue) {
    open()->closeThis(nullptr);
    EXPECT_EQ(overlaysOnStage(), 0);
    KezMain::helpStatus = "helpOn";
    KezMain::dontShowAgain = {"workshop"};
    open()->closeThis(nullptr);
    EXPECT_EQ(overlaysOnStage(), 0);
    // Help stays on and only the list changes, so the entry "workshop" alone accounts for the
    // overlay missing in the case before.
    KezMain::dontShowAgain.clear();
    open();
    EXPECT_EQ(overlaysOnStage(), 1);
}

}  // namespace
