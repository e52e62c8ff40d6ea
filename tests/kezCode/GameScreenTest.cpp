// The game screen on a headless stage with the real pet: set-up, one menu per holder, the icon
// rows through the menus' closing events, the stasis rule and pod, and the tear-down.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "BaseBrain.h"
#include "GameScreen.h"
#include "IGM/Arcade.h"
#include "IGM/Store.h"
#include "KezMain.h"
#include "MessageBox.h"
#include "PlayerInfo.h"
#include "StasisPodCube.h"
#include "StasisPodSphere.h"
#include "appMenus/SettingsMenu.h"
#include "controllers/ArrayController.h"
#include "controllers/Kezmind.h"
#include "display/TextField.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"
#include "overlays/ToyBoxOverlay.h"
#include "overlays/WalletOverlay.h"
#include "reuse/DIYGCClass.h"
#include "reuse/StdFaderIn.h"
#include "support/Shots.h"

namespace {

using display::DisplayObject;

// An in-game menu from elsewhere (store, workshop, charger): sends its closing event only when
// the player closes it, as every piece in the screen's holders does.
class HeldStandIn : public display::MovieClip, public GameScreen::HeldMenu {
public:
    explicit HeldStandIn(std::string event) : event_(std::move(event)) {}
    void closeThis(display::Event* event) override {
        ++closes;
        if (event) {
            display::Event toggle(event_, true);
            dispatchEvent(toggle);
        }
        DIYGCClass::stopRemoveNull(this);
    }
    // The player's own close.
    void closeByPlayer() {
        display::Event tap("click");
        closeThis(&tap);
    }
    int closes = 0;

private:
    std::string event_;
};

class GameScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        KezMain::resetRecordForTests();
        Kezmind::resetStatics();
        BaseBrain::resetStats();
        PlayerInfo::resetForTests();
        KezMain::helpStatus = "helpOff";
        auto built = ArrayController().setupStartingArrays();
        KezMain::headNubCountPerType = built.headNubCountPerType;
        KezMain::workshopInventory = built.workshopInventory;
        KezMain::consumableInventory = built.consumableInventory;
        KezMain::eyeColour = KezMain::eyeColours[0];
        KezMain::nubTypes = {3, 2, 1};
        KezMain::currentDataBits = 1500;
        GameScreen::storeMaker = [this] { return store = std::make_shared<HeldStandIn>(TOP); };
        GameScreen::workshopMaker = [this] {
            return workshop = std::make_shared<HeldStandIn>(TOP);
        };
        GameScreen::cameraMaker = [this](const std::vector<std::string>& info,
                                         const std::string& name) {
            cameraInfo = info;
            cameraName = name;
            return camera = std::make_shared<HeldStandIn>(TOP);
        };
    }
    void TearDown() override {
        GameScreen::storeMaker = nullptr;
        GameScreen::workshopMaker = nullptr;
        GameScreen::cameraMaker = nullptr;
    }

    std::shared_ptr<GameScreen> open() {
        screen = std::make_shared<GameScreen>();
        screen->setName("gameScreen");
        h.stage().addChild(screen);
        screen->updateWalletIcon();
        h.step();
        // The fade-in over the screen is gone after its few frames.
        h.step(StdFaderIn::LAST_FRAME + 1);
        EXPECT_FALSE(screen->faderIn->parentRaw());
        return screen;
    }
    void tapButton(const std::shared_ptr<StdInvisBtn>& b) { h.tap(b->x() + 30, b->y() + 30); }
    void tapStasis() {
        auto p = screen->stasisBtn()->localToGlobal({30, 30});
        h.tap(p.x, p.y);
    }
    std::string walletText() const {
        auto tf = screen->topIcons()->getChildByNameAs<display::TextField>("wallet");
        return tf ? tf->text() : "(none)";
    }
    // Every button and both rows shown (or all hidden).
    void expectAllIcons(bool shown) {
        for (auto& b : screen->gamescreenGUIButtons) EXPECT_EQ(b->visible(), shown) << b->name();
        EXPECT_EQ(screen->topIcons()->visible(), shown);
        EXPECT_EQ(screen->bottomIcons()->visible(), shown);
    }
    void expectTopRow(bool shown) {
        EXPECT_EQ(screen->topIcons()->visible(), shown);
        for (auto* b : {&screen->gameMenuBTN, &screen->walletBTN, &screen->toyBoxBTN,
                        &screen->settingsMenuBTN})
            EXPECT_EQ((*b)->visible(), shown) << (*b)->name();
    }
    void own(std::initializer_list<const char*> refs) {
        for (const char* r : refs) KezMain::workshopInventory[2][0][9]->push_back(r);
    }

    static inline const std::string TOP = GameScreen::TOGGLE_TOP_MENU_ICONS;
    headless::StageHarness h;
    headless::TempPrefDir prefs;
    headless::FakeServices services;
    std::shared_ptr<GameScreen> screen;
    std::shared_ptr<HeldStandIn> store, workshop, camera;
    std::vector<std::string> cameraInfo;
    std::string cameraName;
};

TEST_F(GameScreenTest, FirstFrameBuildsPetBackgroundButtonsAndBalance) {
    KezMain::newGame = true;
    KezMain::currentBackground = "Background001";
    KezMain::backgroundAnimation = false;
    KezMain::backgroundDepth = true;
    KezMain::currentDataBits = 2345;
    const double created = h.clock().nowMs();
    open();
    ASSERT_TRUE(screen->miv);
    EXPECT_EQ(screen->holderMIV()->getChildAt(0), screen->miv);
    ASSERT_TRUE(KezMain::referenceTime);
    EXPECT_NEAR(*KezMain::referenceTime, created, 100);
    EXPECT_EQ(screen->petSimulation(), screen->miv->Kez);
    EXPECT_EQ(walletText(), "2345");

    const struct {
        const char* name;
        double x, y;
    } table[] = {{"gameMenuBTN", 15, 15},      {"walletBTN", 95, 15},     {"toyBoxBTN", 325, 15},
                 {"settingsMenuBTN", 405, 15}, {"cameraBTN", 30, 725},    {"chargerBTN", 117, 725},
                 {"arcadeBTN", 209, 725},      {"workshopBTN", 300, 725}, {"storeBTN", 390, 725}};
    ASSERT_EQ(screen->gamescreenGUIButtons.size(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        auto& b = screen->gamescreenGUIButtons[i];
        EXPECT_EQ(b->name(), table[i].name);
        EXPECT_EQ(b->parentRaw(), screen->holderBTNs().get());
        EXPECT_EQ(h.objectAt(table[i].x + 1, table[i].y + 1), b) << table[i].name;
        EXPECT_EQ(h.objectAt(table[i].x + 59, table[i].y + 59), b) << table[i].name;
    }
    // Depth on, animation off: the picture and its overlay, no animated layers.
    auto bg = screen->holderBG();
    EXPECT_EQ(bg->getChildByNameAs<display::DisplayObjectContainer>("bg")->numChildren(), 1);
    EXPECT_EQ(bg->getChildByNameAs<display::DisplayObjectContainer>("animation")->numChildren(), 0);
    auto fg = screen->holderFG();
    EXPECT_EQ(fg->getChildByNameAs<display::DisplayObjectContainer>("overlay")->numChildren(), 1);
    EXPECT_EQ(
        fg->getChildByNameAs<display::DisplayObjectContainer>("overlayAnimation")->numChildren(),
        0);
    EXPECT_TRUE(fg->visible());
    EXPECT_FALSE(screen->stasisBtn()->visible());
}

TEST_F(GameScreenTest, AnAppMenuHidesEverythingUntilThePlayerClosesIt) {
    open();
    tapButton(screen->settingsMenuBTN);
    ASSERT_TRUE(screen->settingsMenu);
    EXPECT_EQ(screen->settingsMenu->parentRaw(), screen->holderTopMenus().get());
    expectAllIcons(false);
    EXPECT_FALSE(screen->menusVisible);

    screen->settingsMenu->closeThis(nullptr);  // nothing to hear: the icons stay hidden
    expectAllIcons(false);

    // Reopening needs the rows back; a player's close brings them.
    screen->showHideAllIcons(nullptr);
    tapButton(screen->walletBTN);
    ASSERT_TRUE(screen->walletOverlay);
    KezMain::currentDataBits = 99;
    display::Event tap("click");
    screen->walletOverlay->closeThis(&tap);
    expectAllIcons(true);
    EXPECT_TRUE(screen->menusVisible);
    EXPECT_EQ(screen->holderTopMenus()->numChildren(), 0);
    EXPECT_EQ(walletText(), "99");
    // Disarmed: a stray closing event changes nothing.
    display::Event stray(GameScreen::TOGGLE_MENU_ICONS, true);
    screen->holderTopMenus()->dispatchEvent(stray);
    expectAllIcons(true);
}

TEST_F(GameScreenTest, OneInGameMenuAtATimeAndTheTopRowFollowsIt) {
    open();
    tapButton(screen->storeBTN);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->parentRaw(), screen->holderIGM().get());
    expectTopRow(false);
    EXPECT_TRUE(screen->bottomIcons()->visible());

    tapButton(screen->workshopBTN);
    EXPECT_EQ(store->closes, 1);
    EXPECT_FALSE(store->parentRaw());
    EXPECT_EQ(screen->holderIGM()->numChildren(), 1);
    EXPECT_EQ(screen->holderIGM()->getChildAt(0), workshop);
    expectTopRow(false);  // the silent close sent nothing

    // The charger takes the workshop's place under the name the pet's clips look for.
    std::shared_ptr<HeldStandIn> charger;
    GameScreen::chargerMaker = [&] { return charger = std::make_shared<HeldStandIn>(TOP); };
    KezMain::sitting = true;
    tapButton(screen->chargerBTN);
    GameScreen::chargerMaker = nullptr;
    ASSERT_TRUE(charger);
    EXPECT_EQ(workshop->closes, 1);
    EXPECT_EQ(screen->holderIGM()->getChildByName("charger"), charger);
    EXPECT_TRUE(KezMain::chargingMode);
    EXPECT_FALSE(KezMain::sitting);

    charger->closeByPlayer();
    expectTopRow(true);
    EXPECT_TRUE(screen->menusVisible);
    EXPECT_EQ(screen->holderIGM()->numChildren(), 0);

    // The toy box is an app overlay: it hides every icon until the player closes it.
    tapButton(screen->toyBoxBTN);
    auto toyBox = std::dynamic_pointer_cast<ToyBoxOverlay>(screen->toyBoxOverlay);
    ASSERT_TRUE(toyBox);
    EXPECT_EQ(toyBox->parentRaw(), screen->holderTopMenus().get());
    expectAllIcons(false);
    display::Event closeTap(display::MouseEvent::CLICK, true);
    toyBox->closeThis(&closeTap);
    expectAllIcons(true);
    EXPECT_EQ(screen->holderTopMenus()->numChildren(), 0);
}

TEST_F(GameScreenTest, TheArcadeHidesThePetAndAMiniGameHidesTheBottomRow) {
    open();
    // Not armed yet: a game's event does nothing.
    display::Event hide(GameScreen::HIDE_BOTTOM_MENU, true);
    screen->holderIGM()->dispatchEvent(hide);
    EXPECT_TRUE(screen->bottomIcons()->visible());

    tapButton(screen->arcadeBTN);
    ASSERT_TRUE(screen->arcade);
    EXPECT_EQ(screen->arcade->x(), 19);
    EXPECT_EQ(screen->arcade->y(), 19);
    EXPECT_FALSE(screen->holderMIV()->visible());

    screen->arcade->dispatchEvent(hide);
    EXPECT_FALSE(screen->bottomIcons()->visible());
    EXPECT_FALSE(screen->storeBTN->visible());
    KezMain::currentDataBits = 1750;
    display::Event show(GameScreen::SHOW_BOTTOM_MENU, true);
    screen->arcade->dispatchEvent(show);
    EXPECT_TRUE(screen->bottomIcons()->visible());
    EXPECT_TRUE(screen->storeBTN->visible());
    EXPECT_EQ(walletText(), "1750");

    // Another in-game menu takes the arcade's place and brings the pet back.
    auto arcade = screen->arcade;
    tapButton(screen->storeBTN);
    EXPECT_FALSE(arcade->parentRaw());
    EXPECT_TRUE(screen->holderMIV()->visible());
    expectTopRow(false);

    // The arcade's own close: everything is back.
    tapButton(screen->arcadeBTN);
    EXPECT_FALSE(screen->holderMIV()->visible());
    display::MouseEvent tap(display::MouseEvent::CLICK, true);
    screen->arcade->closeThis(&tap);
    EXPECT_TRUE(screen->holderMIV()->visible());
    expectTopRow(true);
    EXPECT_TRUE(screen->menusVisible);
}

TEST_F(GameScreenTest, TheGamesOwnStoreClosesQuietlyForTheArcadeAndLoudlyForThePlayer) {
    GameScreen::storeMaker = nullptr;
    open();
    tapButton(screen->storeBTN);
    auto first = std::dynamic_pointer_cast<Store>(screen->store);
    ASSERT_TRUE(first);
    h.step();
    EXPECT_EQ(first->parentRaw(), screen->holderIGM().get());
    tapButton(screen->arcadeBTN);
    EXPECT_FALSE(first->parentRaw());
    expectTopRow(false);

    tapButton(screen->storeBTN);
    auto second = std::dynamic_pointer_cast<Store>(screen->store);
    ASSERT_TRUE(second);
    h.step();
    EXPECT_TRUE(screen->holderMIV()->visible());
    display::MouseEvent tap(display::MouseEvent::CLICK, true);
    second->closeThis(&tap);
    EXPECT_FALSE(second->parentRaw());
    expectTopRow(true);
    EXPECT_TRUE(screen->menusVisible);
}

TEST_F(GameScreenTest, TheCameraClosesTheStoreAndTheCaptureBringsEveryIconBack) {
    open();
    tapButton(screen->storeBTN);
    KezMain::chargingMode = true;
    tapButton(screen->cameraBTN);
    ASSERT_TRUE(camera);
    EXPECT_TRUE(KezMain::takingPic);
    EXPECT_FALSE(KezMain::chargingMode);
    EXPECT_EQ(store->closes, 1);
    EXPECT_EQ(camera->parentRaw(), screen->holderCamera().get());
    EXPECT_EQ(cameraInfo, screen->miv->Kez->getStateInfo());
    EXPECT_EQ(cameraName, screen->miv->Kez->getName());
    for (auto* b : {&screen->cameraBTN, &screen->chargerBTN, &screen->arcadeBTN,
                    &screen->workshopBTN, &screen->storeBTN})
        EXPECT_FALSE((*b)->visible());

    // While the capture is under way the bottom row does nothing, even when tapped directly.
    screen->storeBTN->setVisible(true);
    store.reset();
    tapButton(screen->storeBTN);
    EXPECT_FALSE(store);
    EXPECT_FALSE(screen->arcade);
    screen->storeBTN->setVisible(false);

    // The overlay writes its capture: it sends its event, then clears the flag.
    camera->closeByPlayer();
    KezMain::takingPic = false;
    expectAllIcons(true);
    EXPECT_TRUE(screen->menusVisible);
}

TEST_F(GameScreenTest, StasisIsOfferedOnlyWhenOwnedForTheStage) {
    const struct {
        const char* stage;
        std::initializer_list<const char*> owned;
        bool offered;
    } table[] = {
        {"larva", {}, false},
        {"larva", {"Stasis001"}, true},
        {"young", {"Stasis001"}, true},
        {"adult", {"Stasis001"}, false},
        {"mature", {"Stasis002"}, false},
        {"adult", {"Stasis001", "Stasis002"}, true},
        {"mature", {"Stasis002", "Stasis001"}, true},
        {"death", {"Stasis001", "Stasis002"}, false},
    };
    open();
    for (const auto& row : table) {
        KezMain::workshopInventory[2][0][9]->clear();
        own(row.owned);
        KezMain::lifeStage = row.stage;
        screen->setupBackground();
        EXPECT_EQ(KezMain::haveStasis, row.offered) << row.stage;
        EXPECT_EQ(screen->stasisBtn()->visible(), row.offered) << row.stage;
    }
}

TEST_F(GameScreenTest, TheStasisButtonFollowsTheStageAtTheNextToggle) {
    own({"Stasis001"});
    open();
    EXPECT_TRUE(screen->stasisBtn()->visible());
    KezMain::lifeStage = "adult";
    EXPECT_TRUE(screen->stasisBtn()->visible());  // no check has run yet
    tapButton(screen->gameMenuBTN);
    EXPECT_FALSE(screen->stasisBtn()->visible());
}

TEST_F(GameScreenTest, TheStasisButtonPodsThePetUnlessItIsInAScriptedAnimation) {
    own({"Stasis001"});
    open();
    KezMain::standAloneAnimation = true;
    tapStasis();
    EXPECT_FALSE(screen->stasisPod);
    EXPECT_FALSE(KezMain::gamePaused);
    ASSERT_TRUE(screen->newMsg);
    EXPECT_EQ(screen->getChildAt(screen->numChildren() - 1), screen->newMsg);

    screen->newMsg->removeThis(*std::make_shared<display::MouseEvent>("click"));
    KezMain::standAloneAnimation = false;
    tapStasis();
    ASSERT_TRUE(std::dynamic_pointer_cast<StasisPodSphere>(screen->stasisPod));
    EXPECT_EQ(screen->stasisPod->parentRaw(), screen->stasisHolder().get());
    EXPECT_TRUE(KezMain::gamePaused);
    // The pod swallows the bottom row and the pet, not the top row; the button, still in
    // reach at its top, gives no second pod.
    EXPECT_EQ(h.objectAt(420, 755), screen->stasisPod->blocker);
    EXPECT_EQ(h.objectAt(218, 450), screen->stasisPod->blocker);
    EXPECT_EQ(h.objectAt(435, 45), screen->settingsMenuBTN);
    tapStasis();
    EXPECT_EQ(screen->stasisHolder()->numChildren(), 1);

    // An adult gets the cube.
    KezMain::lifeStage = "adult";
    screen->addStasisPod();
    EXPECT_TRUE(std::dynamic_pointer_cast<StasisPodCube>(screen->stasisPod));
}

TEST_F(GameScreenTest, ARelaunchIntoAShutPodShowsItShutWithOnePodOnly) {
    own({"Stasis001"});
    KezMain::gamePaused = true;
    open();
    ASSERT_TRUE(screen->stasisPod);
    EXPECT_GE(screen->stasisPod->currentFrame(), 130);  // straight from "podded"
    for (int i = 0; i < 10; ++i) h.step();
    EXPECT_EQ(screen->stasisPod->currentFrame(), StasisPod::SHUT_FRAME);
    EXPECT_TRUE(screen->stasisPod->wakeBtn);
    EXPECT_TRUE(KezMain::gamePaused);

    // A background change while the pet sleeps keeps the one pod.
    auto pod = screen->stasisPod;
    screen->setupBackground();
    EXPECT_EQ(screen->stasisPod, pod);
    EXPECT_EQ(screen->stasisHolder()->numChildren(), 1);

    // The wake button is in reach on the screen; the pod opens and the game goes on.
    auto wake = pod->localToGlobal({pod->btnX + pod->btnW / 2, pod->btnY + pod->btnH / 2});
    EXPECT_EQ(h.objectAt(wake.x, wake.y), pod->wakeBtn);
    h.tap(wake.x, wake.y);
    for (int i = 0; i < 100 && pod->parentRaw(); ++i) h.step();
    EXPECT_FALSE(pod->parentRaw());
    EXPECT_FALSE(KezMain::gamePaused);
}

TEST_F(GameScreenTest, DeathClosesTheMenusAndRemovesTheScreen) {
    open();
    tapButton(screen->walletBTN);
    auto overlay = screen->walletOverlay;
    ASSERT_TRUE(overlay);
    tapButton(screen->settingsMenuBTN);  // hidden: nothing more opens
    EXPECT_FALSE(screen->settingsMenu);
    KezMain::takingPic = true;  // a capture that will never be written

    Kezmind::currentCharge = 0.001;  // the next tick runs the pet flat
    h.advanceMs(1100);
    EXPECT_FALSE(overlay->parentRaw());
    EXPECT_EQ(screen->holderTopMenus()->numChildren(), 0);
    EXPECT_FALSE(screen->holderBTNs()->hasEventListener(display::MouseEvent::CLICK));

    // The death segment ends with the screen's own removal.
    for (int i = 0; i < 2000 && screen->parentRaw(); ++i) h.step();
    EXPECT_FALSE(screen->parentRaw());
    EXPECT_EQ(screen->numChildren(), 0);
    EXPECT_FALSE(KezMain::takingPic);
    screen->removeGameScreen();  // the root's own call on a wipe finds nothing left to do
    EXPECT_FALSE(screen->parentRaw());
}

// The screen draws with its pet; a large balance fits its readout. With MIV_SCREEN_SHOTS set to
// a folder, the screen is written there as PNGs to look at: plain, with the arcade open, with
// the store open, and with the pet in its pod.
TEST_F(GameScreenTest, TheScreenDrawsWithThePetAndALargeBalanceFits) {
    own({"Stasis001"});
    KezMain::currentDataBits = 9999999;
    open();
    auto tf = screen->topIcons()->getChildByNameAs<display::TextField>("wallet");
    ASSERT_TRUE(tf);
    EXPECT_EQ(tf->text(), "9999999");
    EXPECT_LE(tf->textWidth(), tf->width() + 0.5);
    EXPECT_LE(tf->textHeight(), tf->height() + 0.5);
    h.step(30);
    auto shot = [&](const char* name) {
        const auto out = testsupport::renderStage(h.stage());
        EXPECT_EQ(out.width(), 480);
        testsupport::writeShot(out, name, "MIV_SCREEN_SHOTS");
    };
    shot("GameScreen");
    tapButton(screen->arcadeBTN);
    h.step(5);
    shot("GameScreenArcade");
    GameScreen::storeMaker = nullptr;
    tapButton(screen->storeBTN);
    h.step(5);
    shot("GameScreenStore");
    screen->cleanIGMHolder();
    screen->showHideTopIconsOnly(nullptr);
    tapStasis();
    h.step(140);
    shot("GameScreenPod");
}

}  // namespace
