/*
 * Drives the background menu by taps on a headless stage and checks what it shows, what it writes
 * to KezMain and how often it has the screen rebuilt. SetUp resets the static record, fills the
 * inventory and puts a Screen on the stage; a test may then add owned backgrounds, opens the menu
 * and goes to its second page to use the arrows, switches or accept. Choices stay in the menu
 * until accept writes them to KezMain and has the Screen rebuild its layers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BGs/BackgroundBuilder.h"
#include "KezMain.h"
#include "MessageBox.h"
#include "appMenus/BackgroundMenu.h"
#include "controllers/ArrayController.h"
#include "controllers/InventoryController.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "overlays/BackgroundHost.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"

namespace {

// The game screen as the background menu sees it: its layers, rebuilt by the builder on every
// setupBackground, the holder the menu sits in, and an ear for the icons.
struct Screen : display::Sprite, BackgroundHost {
    BackgroundLayers layers;
    std::shared_ptr<display::Sprite> holderTopMenus = std::make_shared<display::Sprite>();
    int rebuilds = 0;
    int toggles = 0;
    // holderBG can be a local because its parent keeps it alive. The order of addChild is the
    // drawing order: the background group lies below the foreground group, and each animation
    // above the picture it belongs to.
    Screen() {
        auto holderBG = std::make_shared<display::Sprite>();
        layers.bg = std::make_shared<display::Sprite>();
        layers.animation = std::make_shared<display::Sprite>();
        layers.holder = std::make_shared<display::Sprite>();
        layers.holderFG = std::make_shared<display::Sprite>();
        layers.overlay = std::make_shared<display::Sprite>();
        layers.overlayAnimation = std::make_shared<display::Sprite>();
        holderBG->addChild(layers.bg);
        holderBG->addChild(layers.animation);
        holderBG->addChild(layers.holder);
        layers.holderFG->addChild(layers.overlay);
        layers.holderFG->addChild(layers.overlayAnimation);
        addChild(holderBG);
        addChild(layers.holderFG);
    }
    void setupBackground() override {
        ++rebuilds;
        BackgroundBuilder::build(layers);
    }
    void hear(display::Event&) { ++toggles; }
};

// Stage points of the controls; page 2's own points lie below the header, from its top at 126.
constexpr double PAGE2_TOP = 126;
constexpr double SELECT_X = 240, SELECT_Y = 262, IMPORT_Y = 312;
// ARROW_Y works out to 266 on the stage, the page's top plus the point's own y. The other page 2
// points follow the same rule, so accept is tapped at 634.
constexpr double PREV_X = 110, NEXT_X = 370, ARROW_Y = PAGE2_TOP + 140;
constexpr double ON_X = 223, OFF_X = 303, DEPTH_Y = PAGE2_TOP + 390, ANIM_Y = PAGE2_TOP + 452;
constexpr double ACCEPT_X = 240, ACCEPT_Y = PAGE2_TOP + 508, LINK_IMPORT_Y = PAGE2_TOP + 578;
constexpr double OKAY_X = 387, OKAY_Y = 565;

class BackgroundMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        KezMain::resetRecordForTests();
        auto built = ArrayController().setupStartingArrays();
        KezMain::workshopInventory = built.workshopInventory;
        screen = h.stage().addChild(std::make_shared<Screen>());
        // Added after the background and foreground layers so that the menu lies above them and
        // gets the taps.
        screen->addChild(screen->holderTopMenus);
        screen->addEventListener("toggleMenuIcons", screen, &Screen::hear);
        screen->setupBackground();
        screen->rebuilds = 0;
    }
    void own(const std::string& ref) {
        // The menu lists {4, 0, 0} before {4, 0, 1}, which holds the starting Background001, and
        // keeps the push order. The tests call this before open().
        InventoryController::getInventory("workshopInventory", {4, 0, 0})->push_back(ref);
    }
    std::shared_ptr<BackgroundMenu> open() {
        menu = screen->holderTopMenus->addChild(std::make_shared<BackgroundMenu>());
        h.step();
        return menu;
    }
    std::string preview() {
        // One picture, under the mask that keeps it in its frame.
        auto bg = h.findAs<display::DisplayObjectContainer>("subPage2.bg");
        // "?" equals no background name, so a missing frame, a second picture or a mask that isn't
        // on top fails the caller's comparison.
        if (!bg || bg->numChildren() != 2 || bg->getChildAt(1) != bg->mask()) return "?";
        auto pic = bg->getChildAt(0);
        EXPECT_DOUBLE_EQ(pic->scaleX(), 0.4);
        // The name comes from the menu's field, not from the picture itself.
        return menu->currentBackground;
    }
    int layerCount(const std::shared_ptr<display::DisplayObjectContainer>& l) {
        return l->numChildren();
    }
    int messages() {
        int n = 0;
        for (const auto& c : h.stage().children())
            if (std::dynamic_pointer_cast<MessageBox>(c)) ++n;
        return n;
    }

    // Members are destroyed in reverse order, so the test's screen and menu pointers go first,
    // then the harness, and the fakes outlive it.
    headless::FakeServices fakes;
    headless::StageHarness h;
    std::shared_ptr<Screen> screen;
    std::shared_ptr<BackgroundMenu> menu;
};

TEST_F(BackgroundMenuTest, OwnedStaticThenAnimatedInPurchaseOrderAndTheCycleWraps) {
    own("Background005");
    own("Background002");
    open();
    EXPECT_EQ(menu->bgArray,
              (std::vector<std::string>{"Background005", "Background002", "Background001"}));
    EXPECT_EQ(menu->startIndex, 2);
    EXPECT_DOUBLE_EQ(h.find("subPage1")->x(), 0);
    EXPECT_LT(h.find("subPage2")->x(), -400);
    h.tap(SELECT_X, SELECT_Y);
    EXPECT_DOUBLE_EQ(h.find("subPage2")->x(), 221);
    EXPECT_LT(h.find("subPage1")->x(), -400);
    EXPECT_EQ(preview(), "Background001");
    // The four taps walk the list from index 2 to 0, 1, 0 and back to 2, wrapping once in each
    // direction.
    h.tap(NEXT_X, ARROW_Y);
    EXPECT_EQ(preview(), "Background005");
    h.tap(NEXT_X, ARROW_Y);
    EXPECT_EQ(preview(), "Background002");
    h.tap(PREV_X, ARROW_Y);
    h.tap(PREV_X, ARROW_Y);
    EXPECT_EQ(preview(), "Background001");
    EXPECT_EQ(menu->startIndex, 2);
    // Nothing applied yet.
    EXPECT_EQ(KezMain::currentBackground, "Background001");
    EXPECT_EQ(screen->rebuilds, 0);
}

TEST_F(BackgroundMenuTest, OneOwnedBackgroundAndAnUnownedCurrentOne) {
    open();
    h.tap(SELECT_X, SELECT_Y);
    for (double x : {NEXT_X, PREV_X}) {
        h.tap(x, ARROW_Y);
        EXPECT_EQ(preview(), "Background001");
        EXPECT_EQ(menu->startIndex, 0);
    }
    menu->closeThis(nullptr);

    KezMain::currentBackground = "Background007";  // not in the owned lists
    own("Background003");
    open();
    // -1 stands for a current background that is not in the list {Background003, Background001}.
    // Back from there must give the last entry, not index -2, and forward gives index 0.
    EXPECT_EQ(menu->startIndex, -1);
    h.tap(SELECT_X, SELECT_Y);
    h.tap(PREV_X, ARROW_Y);
    EXPECT_EQ(preview(), "Background001");  // the last entry
    menu->closeThis(nullptr);
    open();
    h.tap(SELECT_X, SELECT_Y);
    h.tap(NEXT_X, ARROW_Y);
    EXPECT_EQ(preview(), "Background003");  // the first entry
}

TEST_F(BackgroundMenuTest, SwitchFacesShowTheValueInForceAndBackChangesNothing) {
    open();
    h.tap(SELECT_X, SELECT_Y);
    // The faces work in opposite pairs: with depth false, dOff shows the value in force and
    // depthOn the other choice. The animation pairs below swap the same way when the value turns
    // true.
    EXPECT_FALSE(menu->dOn->visible());
    EXPECT_TRUE(menu->dOff->visible());
    EXPECT_TRUE(menu->depthOn->visible());
    EXPECT_FALSE(menu->depthOff->visible());
    h.tap(ON_X, ANIM_Y);
    EXPECT_TRUE(menu->tempAnimBool);
    EXPECT_TRUE(menu->aOn->visible());
    EXPECT_FALSE(menu->aOff->visible());
    EXPECT_FALSE(menu->animationOn->visible());
    EXPECT_TRUE(menu->animationOff->visible());
    h.tap(375, 160);  // BACK
    EXPECT_FALSE(menu->parent());
    EXPECT_FALSE(KezMain::backgroundAnimation);
    EXPECT_EQ(screen->toggles, 0);
    EXPECT_EQ(screen->rebuilds, 0);
    screen->holderTopMenus->removeChildAt(0);  // the fresh game menu
    open();
    // The new menu takes its choice from KezMain, which BACK left at false, not from the closed
    // menu.
    EXPECT_FALSE(menu->tempAnimBool);
}

TEST_F(BackgroundMenuTest, AcceptWritesTheFieldsRebuildsTheLayersAndShowsTheMessageEachTime) {
    own("Background005");
    own("Background002");
    KezMain::backgroundType = "imported";
    KezMain::importedBG = std::make_shared<display::Sprite>();
    // Draws the imported picture first, so that the empty holder checked after accept proves it
    // was removed. This call counts as the first rebuild.
    screen->setupBackground();
    open();
    h.tap(SELECT_X, SELECT_Y);
    h.tap(ON_X, DEPTH_Y);
    h.tap(ON_X, ANIM_Y);
    h.tap(ACCEPT_X, ACCEPT_Y);  // Background001 with both layers
    EXPECT_EQ(KezMain::backgroundType, "inGame");
    EXPECT_FALSE(KezMain::importedBG);
    EXPECT_TRUE(KezMain::backgroundDepth);
    EXPECT_TRUE(KezMain::backgroundAnimation);
    EXPECT_EQ(layerCount(screen->layers.holder), 0);
    EXPECT_EQ(layerCount(screen->layers.bg), 1);
    EXPECT_EQ(layerCount(screen->layers.animation), 1);
    EXPECT_EQ(layerCount(screen->layers.overlay), 1);
    EXPECT_EQ(layerCount(screen->layers.overlayAnimation), 1);
    EXPECT_EQ(messages(), 1);
    auto box =
        std::dynamic_pointer_cast<MessageBox>(h.stage().getChildAt(h.stage().numChildren() - 1));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->getChildByNameAs<display::TextField>("messageText")->text(),
              "Background settings have been updated!");
    h.tap(ACCEPT_X, ACCEPT_Y);  // the message is modal
    EXPECT_EQ(messages(), 1);
    h.step(10);  // the message fades in first
    h.tap(OKAY_X, OKAY_Y);
    EXPECT_EQ(messages(), 0);

    // Background005 has no overlay and Background002 no animation: no layer for them.
    h.tap(NEXT_X, ARROW_Y);
    h.tap(ACCEPT_X, ACCEPT_Y);
    EXPECT_EQ(KezMain::currentBackground, "Background005");
    EXPECT_EQ(layerCount(screen->layers.overlay), 0);
    EXPECT_EQ(layerCount(screen->layers.animation), 0);
    h.step(10);  // the message fades in first
    h.tap(OKAY_X, OKAY_Y);
    h.tap(NEXT_X, ARROW_Y);
    h.tap(ACCEPT_X, ACCEPT_Y);
    EXPECT_EQ(KezMain::currentBackground, "Background002");
    EXPECT_EQ(layerCount(screen->layers.overlay), 1);
    EXPECT_EQ(layerCount(screen->layers.animation), 0);
    // One call from the test's own setupBackground and one for each of three accepts. Had the
    // accept tapped under the open message worked, there would be five.
    EXPECT_EQ(screen->rebuilds, 4);
    EXPECT_EQ(screen->toggles, 0);  // the menu stays open
    EXPECT_TRUE(menu->parent());
}

TEST_F(BackgroundMenuTest, WithoutAGameScreenAcceptOnlyWritesTheFields) {
    // The menu goes straight on the stage, so the Screen from SetUp is there but is not among its
    // ancestors.
    menu = h.stage().addChild(std::make_shared<BackgroundMenu>());
    h.step();
    h.tap(SELECT_X, SELECT_Y);
    h.tap(ON_X, DEPTH_Y);
    h.tap(ACCEPT_X, ACCEPT_Y);
    EXPECT_TRUE(KezMain::backgroundDepth);
    EXPECT_EQ(screen->rebuilds, 0);
}

}  // namespace
