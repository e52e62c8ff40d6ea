/*
 * Builds the play screen on frame 1 of its timeline and then routes clicks to menus. One listener
 * on the button holder tells the buttons apart by name; each choice empties or fills a holder and
 * switches the icon rows. menusVisible is the state shared by these paths: it is true while the
 * top row shows, and the two showHide methods flip it, so they work as toggles and must be called
 * in pairs, once on opening and once on closing. Closing a menu from here passes null, while a
 * menu closed by the player comes back through the toggle events. removeGameScreen undoes it all
 * once.
 */
#include "GameScreen.h"

#include <algorithm>

#include "AllGameText.h"
#include "BGs/BackgroundBuilder.h"
#include "GameSeams.h"
#include "IGM/Arcade.h"
#include "IGM/Charger.h"
#include "IGM/Store.h"
#include "IGM/workshop/Workshop.h"
#include "KezMain.h"
#include "MessageBox.h"
#include "StasisPodCube.h"
#include "StasisPodSphere.h"
#include "appMenus/AppMenu.h"
#include "appMenus/GameMenu.h"
#include "appMenus/SettingsMenu.h"
#include "controllers/InventoryController.h"
#include "controllers/Kezmind.h"
#include "controllers/WalletController.h"
#include "display/Clock.h"
#include "display/TextField.h"
#include "overlays/CameraOverlay.h"
#include "overlays/ToyBoxOverlay.h"
#include "overlays/WalletOverlay.h"
#include "reuse/DIYGCClass.h"
#include "reuse/GameSymbols.h"
#include "reuse/StdFaderIn.h"
#include "reuse/TextJoins.h"

using display::DisplayObject;
using display::DisplayObjectContainer;
using display::MouseEvent;
using display::MovieClip;

namespace {
// The stasis list of the workshop inventory: the capsule and its upgrade.
const std::vector<kez::Int> STASIS_PATH = {2, 0, 9};
constexpr const char* CAPSULE = "Stasis001";
constexpr const char* CAPSULE_UPGRADE = "Stasis002";
}  // namespace

GameScreen::GameScreen() : MovieClip(GameSymbols::timeline(SYMBOL)) {
    // Registered before the frame script is set, so that the event sent from frame 1 reaches
    // getSetPlay.
    addEventListener(GET_SET_PLAY, this, &GameScreen::getSetPlay);
    addFrameScript(1, [this] {
        stop();
        display::Event ready(GET_SET_PLAY, true);
        dispatchEvent(ready);
    });
}

GameScreen::~GameScreen() = default;

template <class T>
std::shared_ptr<T> GameScreen::child(const char* name) const {
    // The child is looked up on every call rather than kept, so the holder accessors below follow
    // the current display list and give nothing once a holder is gone.
    return getChildByNameAs<T>(name);
}

std::shared_ptr<MovieClip> GameScreen::holderBG() const {
    return child<MovieClip>("holderBG");
}
std::shared_ptr<MovieClip> GameScreen::holderFG() const {
    return child<MovieClip>("holderFG");
}
std::shared_ptr<DisplayObjectContainer> GameScreen::holderMIV() const {
    return child<DisplayObjectContainer>("holderMIV");
}
std::shared_ptr<DisplayObjectContainer> GameScreen::toysBG() const {
    return child<DisplayObjectContainer>("toysBG");
}
std::shared_ptr<DisplayObjectContainer> GameScreen::toysFG() const {
    return child<DisplayObjectContainer>("toysFG");
}
std::shared_ptr<DisplayObjectContainer> GameScreen::holderBTNs() const {
    return child<DisplayObjectContainer>("holderBTNs");
}
std::shared_ptr<MovieClip> GameScreen::topIcons() const {
    return child<MovieClip>("topIcons");
}
std::shared_ptr<MovieClip> GameScreen::bottomIcons() const {
    return child<MovieClip>("bottomIcons");
}
std::shared_ptr<DisplayObjectContainer> GameScreen::holderIGM() const {
    return child<DisplayObjectContainer>("holderIGM");
}
std::shared_ptr<DisplayObjectContainer> GameScreen::holderTopMenus() const {
    return child<DisplayObjectContainer>("holderTopMenus");
}
std::shared_ptr<DisplayObjectContainer> GameScreen::holderCamera() const {
    return child<DisplayObjectContainer>("holderCamera");
}
std::shared_ptr<DisplayObjectContainer> GameScreen::stasisHolder() const {
    return child<DisplayObjectContainer>("stasisHolder");
}
std::shared_ptr<DisplayObject> GameScreen::stasisBtn() const {
    // The button is a child of the top icon row, so it disappears with that row whatever its own
    // visible flag says.
    auto icons = topIcons();
    return icons ? icons->getChildByName("stasisBtn") : nullptr;
}

// ---- Set-up ----

void GameScreen::getSetPlay(display::Event&) {
    removeEventListener(GET_SET_PLAY, this, &GameScreen::getSetPlay);
    // Set-up adds a pet, nine buttons and a fader, so a second run would double them.
    if (setUp_) return;
    setUp_ = true;
    activateMIV();
    setupBackground();
    addGameScreenGUIBtns();
    additionalGUIConfiguration();
    // Added last, after the pet, the background and the buttons have been set up.
    faderIn = std::make_shared<StdFaderIn>();
    addChild(faderIn);
}

void GameScreen::activateMIV() {
    // A new game counts from the present moment; a continued one keeps the reference time already
    // held in KezMain. This must come before the pet is made, since the pet receives the value.
    if (KezMain::newGame) KezMain::referenceTime = display::clock().nowMs();
    miv = std::make_shared<Miv>(KezMain::yourKezName, kez::toInt(KezMain::duruSelection),
                                kez::toInt(KezMain::favColour), KezMain::referenceTime, false);
    if (auto h = holderMIV()) h->addChild(miv);
}

void GameScreen::cleanBGChildren(DisplayObjectContainer* layer) {
    BackgroundBuilder::cleanBGChildren(layer);
}

// Works on whichever clip it is given and touches no member. A missing holder leaves its layers at
// their defaults, so the result can be partly filled.
BackgroundLayers GameScreen::backgroundLayersOf(const MovieClip& screen) {
    BackgroundLayers layers;
    if (auto bg = screen.getChildByNameAs<MovieClip>("holderBG")) {
        layers.bg = bg->getChildByNameAs<DisplayObjectContainer>("bg");
        layers.animation = bg->getChildByNameAs<DisplayObjectContainer>("animation");
        layers.holder = bg->getChildByNameAs<DisplayObjectContainer>("holder");
    }
    if (auto fg = screen.getChildByNameAs<MovieClip>("holderFG")) {
        layers.holderFG = fg;
        layers.overlay = fg->getChildByNameAs<DisplayObjectContainer>("overlay");
        layers.overlayAnimation = fg->getChildByNameAs<DisplayObjectContainer>("overlayAnimation");
    }
    return layers;
}

void GameScreen::setupBackground() {
    BackgroundBuilder::build(backgroundLayersOf(*this));

    if (auto btn = stasisBtn())
        btn->addEventListener(MouseEvent::CLICK, this, &GameScreen::stasisClicked);
    showStasisButton();
    // A game left in stasis comes back shut in its pod. A pod already in place (the background
    // changed while the pet sleeps) stays the only one.
    if (KezMain::gamePaused && !podInPlace()) {
        // addStasisPod sets stasisPod, so the next line can use it even when the holder is
        // missing. Playing from "podded" shows the pod at that label instead of at its start.
        addStasisPod();
        stasisPod->gotoAndPlay("podded");
    }
}

void GameScreen::addGameScreenGUIBtns() {
    const double side = gamescreenGUIButtonHeightAndWidth;
    // The names given here are what guiClicked compares, so a button renamed in only one of the
    // two places stops responding.
    auto make = [side](const char* name, double x, double y) {
        auto b = std::make_shared<StdInvisBtn>(x, y, side, side);
        b->setName(name);
        return b;
    };
    gameMenuBTN = make("gameMenuBTN", 15, 15);
    walletBTN = make("walletBTN", 95, 15);
    toyBoxBTN = make("toyBoxBTN", 325, 15);
    settingsMenuBTN = make("settingsMenuBTN", 405, 15);
    cameraBTN = make("cameraBTN", 30, 725);
    chargerBTN = make("chargerBTN", 117, 725);
    arcadeBTN = make("arcadeBTN", 209, 725);
    workshopBTN = make("workshopBTN", 300, 725);
    storeBTN = make("storeBTN", 390, 725);
    // This list serves showHideAllIcons, which switches all nine at once; the separate members
    // serve the methods that switch only one row.
    gamescreenGUIButtons = {gameMenuBTN, walletBTN, toyBoxBTN,   settingsMenuBTN, cameraBTN,
                            chargerBTN,  arcadeBTN, workshopBTN, storeBTN};
    auto holder = holderBTNs();
    // Without the holder the buttons exist but are neither shown nor clickable.
    if (!holder) return;
    for (auto& b : gamescreenGUIButtons) holder->addChild(b);
    // One listener on the holder serves all nine buttons, whose clicks pass through their parent.
    holder->addEventListener(MouseEvent::CLICK, this, &GameScreen::guiClicked);
}

void GameScreen::additionalGUIConfiguration() {
    updateWalletIcon();
}

void GameScreen::updateWalletIcon() {
    auto icons = topIcons();
    if (!icons) return;
    if (auto tf = icons->getChildByNameAs<display::TextField>("wallet"))
        tf->setText(TextJoins::numberText(WalletController::getDataBits()));
}

// ---- Stasis ----

void GameScreen::checkStasis() {
    // The result may be empty when the list is not there; the has helper then answers false for
    // both items.
    auto owned = InventoryController::getInventory("workshopInventory", STASIS_PATH);
    auto has = [&](const char* ref) {
        return owned && std::find(owned->begin(), owned->end(), ref) != owned->end();
    };
    const std::string& stage = KezMain::lifeStage;
    // The first two stages need only the capsule; the next two need the upgrade as well. A larva
    // owning just Stasis001 gets true, an adult with the same inventory gets false, and any other
    // stage gets false whatever is owned.
    if (stage == "larva" || stage == "young")
        KezMain::haveStasis = has(CAPSULE);
    else if (stage == "adult" || stage == "mature")
        KezMain::haveStasis = has(CAPSULE) && has(CAPSULE_UPGRADE);
    else
        KezMain::haveStasis = false;
}

void GameScreen::showStasisButton() {
    // Ownership is worked out anew each time. As both icon toggles call this, a changed inventory
    // or life stage shows up when a menu is next opened or closed.
    checkStasis();
    if (auto btn = stasisBtn()) btn->setVisible(KezMain::haveStasis);
}

bool GameScreen::podInPlace() const {
    auto holder = stasisHolder();
    // A set stasisPod is not enough, because nothing in this class clears it when the pod leaves.
    // Only a pod whose parent is the holder counts.
    return stasisPod && holder && stasisPod->parentRaw() == holder.get();
}

void GameScreen::addStasisPod() {
    const std::string& stage = KezMain::lifeStage;
    // The sphere is for larva and young; every other stage gets the cube. The old pointer is
    // replaced without a check, so callers ask podInPlace first.
    if (stage == "larva" || stage == "young")
        stasisPod = std::make_shared<StasisPodSphere>();
    else
        stasisPod = std::make_shared<StasisPodCube>();
    if (auto holder = stasisHolder()) holder->addChild(stasisPod);
}

void GameScreen::stasisClicked(MouseEvent&) {
    // The pod's blocker leaves the top row open (the app menus stay usable in stasis), so the
    // button can be reached again while the pet sleeps: one pod is all it gets.
    if (podInPlace()) return;
    // While a stand-alone animation runs the player gets a message instead of a pod.
    if (!KezMain::standAloneAnimation) {
        addStasisPod();
        return;
    }
    newMsg = std::make_shared<MessageBox>(AllGameText::textOrEmpty("cantCatchMIV"));
    addChild(newMsg);
}

// ---- Buttons ----

void GameScreen::guiClicked(MouseEvent& event) {
    // The listener sits on the holder, so the button that was hit has to be read from the event's
    // target.
    auto target = event.targetAs<DisplayObject>();
    if (!target) return;
    const std::string& name = target->name();
    // The four top-row names are tested before takingPic, so that flag holds back only the bottom
    // row.
    if (name == "gameMenuBTN") {
        openTopMenu(gameMenu = std::make_shared<GameMenu>());
    } else if (name == "walletBTN") {
        openTopMenu(walletOverlay = std::make_shared<WalletOverlay>(
                        WalletController::getEarned(), WalletController::getPurchased(),
                        WalletController::getSpend()));
    } else if (name == "toyBoxBTN") {
        openTopMenu(toyBoxOverlay = GameSeams::toyBoxMaker ? GameSeams::toyBoxMaker()
                                                           : std::make_shared<ToyBoxOverlay>());
    } else if (name == "settingsMenuBTN") {
        openTopMenu(settingsMenu = std::make_shared<SettingsMenu>());
    } else if (KezMain::takingPic) {
        // The bottom row waits until the capture is written.
        return;
    } else if (name == "cameraBTN") {
        openCamera();
    } else if (name == "chargerBTN") {
        // showHideTopIconsOnly is a toggle, so it may run only while the top row shows. Going from
        // the store straight to the charger finds menusVisible false; a call then would bring the
        // top row back over an open menu.
        if (menusVisible) showHideTopIconsOnly(nullptr);
        cleanIGMHolder();
        charger = GameSeams::chargerMaker ? GameSeams::chargerMaker() : std::make_shared<Charger>();
        if (!charger) return;
        KezMain::chargingMode = true;
        KezMain::sitting = false;
        // The pet's clips find the charger by this name.
        charger->setName("charger");
        if (auto h = holderIGM()) h->addChild(charger);
    } else if (name == "arcadeBTN") {
        if (menusVisible) showHideTopIconsOnly(nullptr);
        cleanIGMHolder();
        arcade = std::make_shared<Arcade>(19, 19);
        // Must follow cleanIGMHolder, which makes the pet visible again. The pet returns when the
        // holder is next cleaned or the top icons are toggled.
        if (auto h = holderMIV()) h->setVisible(false);
        if (auto h = holderIGM()) h->addChild(arcade);
    } else if (name == "workshopBTN") {
        // The member already points to the new menu before the old one is closed. That works
        // because the closing goes by the children of the holder, not by these members.
        openInGameMenu(workshop = GameSeams::workshopMaker ? GameSeams::workshopMaker()
                                                           : std::make_shared<Workshop>());
    } else if (name == "storeBTN") {
        openInGameMenu(store = GameSeams::storeMaker ? GameSeams::storeMaker()
                                                     : std::make_shared<Store>());
    }
}

void GameScreen::openTopMenu(const std::shared_ptr<DisplayObject>& menu) {
    // Leaves before the icons are touched: hiding them with no menu on show would leave nothing to
    // send the event that brings them back.
    if (!menu) return;
    showHideAllIcons(nullptr);
    if (auto h = holderTopMenus()) h->addChild(menu);
}

void GameScreen::openInGameMenu(const std::shared_ptr<DisplayObject>& menu) {
    if (!menu) return;
    if (menusVisible) showHideTopIconsOnly(nullptr);
    // The old menu is closed before the new one is added, so the holder has one menu at a time.
    cleanIGMHolder();
    if (auto h = holderIGM()) h->addChild(menu);
}

void GameScreen::openCamera() {
    // The overlay needs the pet's state and name, so without a pet nothing changes and takingPic
    // stays false.
    if (!miv || !miv->Kez) return;
    KezMain::takingPic = true;
    if (menusVisible) showHideTopIconsOnly(nullptr);
    // Has to come after the toggle, which shows the bottom buttons whenever takingPic is set, as
    // it is by now.
    setBottomButtonsVisible(false);
    KezMain::chargingMode = false;
    cameraOverlay =
        GameSeams::cameraMaker
            ? GameSeams::cameraMaker(miv->Kez->getStateInfo(), miv->Kez->getName())
            : std::make_shared<CameraOverlay>(miv->Kez->getStateInfo(), miv->Kez->getName());
    // The overlay has taken the pet's state by now, so it sees the pet as it was before the open
    // in-game menu was closed.
    cleanIGMHolder();
    if (cameraOverlay)
        if (auto h = holderCamera()) h->addChild(cameraOverlay);
}

void GameScreen::setBottomButtonsVisible(bool visible) {
    // Holds the addresses of the members to avoid copying the shared pointers; a button not made
    // yet is skipped.
    for (auto* b : {&cameraBTN, &chargerBTN, &arcadeBTN, &workshopBTN, &storeBTN})
        if (*b) (*b)->setVisible(visible);
}

void GameScreen::setTopButtonsVisible(bool visible) {
    for (auto* b : {&gameMenuBTN, &walletBTN, &toyBoxBTN, &settingsMenuBTN})
        if (*b) (*b)->setVisible(visible);
}

// ---- The icon protocol ----

void GameScreen::showHideAllIcons(display::Event*) {
    // On opening, menusVisible is true: the listener is added, show becomes false, everything
    // hides and the flag turns false. The menu's closing event then runs the same code the other
    // way: the listener goes, show is true and the flag is true again.
    updateWalletIcon();
    showStasisButton();
    if (menusVisible)
        addEventListener(TOGGLE_MENU_ICONS, this, &GameScreen::onToggleMenuIcons);
    else
        removeEventListener(TOGGLE_MENU_ICONS, this, &GameScreen::onToggleMenuIcons);
    const bool show = !menusVisible;
    for (auto& b : gamescreenGUIButtons)
        if (b) b->setVisible(show);
    if (auto t = topIcons()) t->setVisible(show);
    if (auto b = bottomIcons()) b->setVisible(show);
    menusVisible = !menusVisible;
}

void GameScreen::showHideTopIconsOnly(display::Event*) {
    // Same toggle as showHideAllIcons, but the bottom row stays up so that the player can switch
    // from one in-game menu to another.
    showStasisButton();
    updateWalletIcon();
    // Brings back the pet that the arcade hid. When the arcade is being opened this runs first and
    // the hiding comes after.
    if (auto h = holderMIV()) h->setVisible(true);
    if (menusVisible) {
        // These three events are listened to only while the top row is hidden, that is, while an
        // in-game menu or the camera is open.
        addEventListener(TOGGLE_TOP_MENU_ICONS, this, &GameScreen::onToggleTopMenuIcons);
        addEventListener(HIDE_BOTTOM_MENU, this, &GameScreen::onHideBottom);
        addEventListener(SHOW_BOTTOM_MENU, this, &GameScreen::onShowBottom);
    } else {
        removeEventListener(TOGGLE_TOP_MENU_ICONS, this, &GameScreen::onToggleTopMenuIcons);
        removeEventListener(HIDE_BOTTOM_MENU, this, &GameScreen::onHideBottom);
        removeEventListener(SHOW_BOTTOM_MENU, this, &GameScreen::onShowBottom);
    }
    const bool show = !menusVisible;
    if (auto t = topIcons()) t->setVisible(show);
    // openCamera hid the bottom buttons, so the toggle that ends a capture has to show them again.
    // takingPic must still be set at that moment for this to happen.
    if (KezMain::takingPic) setBottomButtonsVisible(true);
    setTopButtonsVisible(show);
    menusVisible = !menusVisible;
}

void GameScreen::hideBottomIconsOnGameLaunchHandler(display::Event*) {
    // Hides both the drawn icons and the invisible buttons over them, as either could otherwise
    // remain without the other. menusVisible is left alone because it follows the top row.
    if (auto b = bottomIcons()) b->setVisible(false);
    setBottomButtonsVisible(false);
}

void GameScreen::showBottomIconsOnGameLaunchHandler(display::Event*) {
    // A game may have changed the balance, so the number is refreshed before the row returns.
    updateWalletIcon();
    if (auto b = bottomIcons()) b->setVisible(true);
    setBottomButtonsVisible(true);
}

// ---- Closing the holders ----

void GameScreen::closeSilently(const std::shared_ptr<DisplayObject>& menu) {
    // The first matching type wins, and null stands for a close that the screen itself asked for.
    // A menu that matches none of them is just removed below.
    if (auto m = std::dynamic_pointer_cast<AppMenu>(menu))
        m->closeThis(nullptr);
    else if (auto w = std::dynamic_pointer_cast<WalletOverlay>(menu))
        w->closeThis(nullptr);
    else if (auto a = std::dynamic_pointer_cast<Arcade>(menu))
        a->closeThis(nullptr);
    else if (auto st = std::dynamic_pointer_cast<Store>(menu))
        st->closeThis(nullptr);
    else if (auto t = std::dynamic_pointer_cast<ToyBoxOverlay>(menu))
        t->closeThis(nullptr);
    else if (auto held = std::dynamic_pointer_cast<HeldMenu>(menu))
        held->closeThis(nullptr);
    // Whatever is still in the holder after its own close goes all the same, so that emptying
    // a holder always ends.
    if (menu->parentRaw()) {
        // Reached only when the menu is still attached; one that detached itself in closeThis is
        // left alone.
        DIYGCClass::properlyStopMCs(menu.get());
        DIYGCClass::properlyRemoveMCs(menu.get());
    }
}

void GameScreen::cleanIGMHolder() {
    // Done even when the holder is missing or empty, so a pet hidden by the arcade never depends
    // on a menu being there to return.
    if (auto h = holderMIV()) h->setVisible(true);
    auto holder = holderIGM();
    if (!holder) return;
    while (holder->numChildren() > 0) closeSilently(holder->getChildAt(0));
}

void GameScreen::cleanHolderTopMenus() {
    // Each close shortens the child list, so the loop takes the child at index 0 until none is
    // left.
    auto holder = holderTopMenus();
    if (!holder) return;
    while (holder->numChildren() > 0) closeSilently(holder->getChildAt(0));
}

// ---- Tear-down ----

void GameScreen::removeGameScreenListeners() {
    if (auto h = holderBTNs())
        h->removeEventListener(MouseEvent::CLICK, this, &GameScreen::guiClicked);
    if (auto btn = stasisBtn())
        btn->removeEventListener(MouseEvent::CLICK, this, &GameScreen::stasisClicked);
    // The menu events are taken off without looking at menusVisible, since the screen can be torn
    // down with or without a menu open.
    removeEventListener(TOGGLE_TOP_MENU_ICONS, this, &GameScreen::onToggleTopMenuIcons);
    removeEventListener(TOGGLE_MENU_ICONS, this, &GameScreen::onToggleMenuIcons);
    removeEventListener(HIDE_BOTTOM_MENU, this, &GameScreen::onHideBottom);
    removeEventListener(SHOW_BOTTOM_MENU, this, &GameScreen::onShowBottom);
}

void GameScreen::removeGameScreen() {
    if (removed_) return;
    // Set before the clean-up starts, so that a call coming back in while menus or the pet are
    // closing returns at once.
    removed_ = true;
    // Menus close first, then the pet, and the children go last. The holders are found by name
    // among those children, so removing them earlier would leave the steps before with nothing to
    // clean.
    cleanIGMHolder();
    cleanHolderTopMenus();
    // Takes the pet from the holder rather than from miv, and only if the first child really is
    // one.
    if (auto h = holderMIV(); h && h->numChildren() > 0)
        if (auto pet = std::dynamic_pointer_cast<Miv>(h->getChildAt(0))) pet->removeThis();
    removeGameScreenListeners();
    // A capture under way goes with the screen; the next pet's bottom row must not wait for it.
    KezMain::takingPic = false;
    DIYGCClass::properlyStopMCs(this);
    DIYGCClass::properlyRemoveMCs(this);
}

std::shared_ptr<Kezmind> GameScreen::petSimulation() {
    // Null until activateMIV has run.
    return miv ? miv->Kez : nullptr;
}

void GameScreen::boing(display::Event&) {}
