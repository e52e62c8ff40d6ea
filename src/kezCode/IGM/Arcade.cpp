/*
 * Sets the arcade up on its first arrival on the display and passes taps on the grid and arrows to
 * its controller, which fills the tile holder. Tabs are handled here: they change
 * KezMain::gameType, and the controller then rebuilds from that shared value. Listeners and
 * visibility go together, so a launch calls minimizeThis and its counterpart maximizeThis restores
 * both. Closing drops the listeners first and takes the clip apart last.
 */
#include "IGM/Arcade.h"

#include "AllGameText.h"
#include "IGM/ArcadeController.h"
#include "KezMain.h"
#include "TutorialOverlay.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "reuse/DIYGCClass.h"
#include "reuse/GameSymbols.h"

Arcade::Arcade(double x, double y) : MovieClip(GameSymbols::timeline(SYMBOL)) {
    stop();
    setX(x);
    setY(y);
    aController = std::make_shared<ArcadeController>();
    aController->setName("aController");
    addEventListener(display::Event::ADDED_TO_STAGE, this, &Arcade::init);
}

std::shared_ptr<display::MovieClip> Arcade::arcadeBG() const {
    return getChildByNameAs<display::MovieClip>("arcadeBG");
}

std::shared_ptr<display::DisplayObjectContainer> Arcade::gamesHolder() const {
    return getChildByNameAs<display::DisplayObjectContainer>("gamesHolder");
}

std::shared_ptr<display::DisplayObjectContainer> Arcade::miniGameHolder() const {
    return getChildByNameAs<display::DisplayObjectContainer>("miniGameHolder");
}

// Null when the background or the named part is missing, so callers test the result before using
// it.
std::shared_ptr<display::DisplayObject> Arcade::bgPart(const std::string& name) const {
    auto bg = arcadeBG();
    return bg ? bg->getChildByName(name) : nullptr;
}

void Arcade::init(display::Event& event) {
    // Only the arcade's own arrival starts it, and only once.
    if (started_ || event.target().get() != this) return;
    started_ = true;
    removeEventListener(display::Event::ADDED_TO_STAGE, this, &Arcade::init);
    // The controller finds the arcade through its parent, so it must be a child before setupArcade
    // runs; otherwise the first populate would return at once and leave the grid empty.
    addChild(aController);
    setupArcade();
}

void Arcade::setupArcade() {
    blocker = std::make_shared<StdInvisBtn>(-10, -10, 480, 800);
    blocker->setName("blocker");
    if (auto holder = getChildByNameAs<display::DisplayObjectContainer>("blockerHolder"))
        holder->addChild(blocker);

    closeBtn = std::make_shared<StdInvisBtn>(390, 103, 50, 65);
    closeBtn->setName("closeBtn");
    addChild(closeBtn);

    if (auto strip =
            std::dynamic_pointer_cast<display::DisplayObjectContainer>(bgPart("setGameTypeBTNS"))) {
        for (int i = 0; i < 5; ++i) {
            // Tabs step by 56 and are 52 wide, so they start at 32, 88, 144, 200 and 256 with a
            // gap of 4 between them.
            auto tab = std::make_shared<StdInvisBtn>(32 + 56 * i, 118, 52, 66);
            // setGameType recognises a tab by this name.
            tab->setName(GAME_TYPES[i]);
            strip->addChild(tab);
        }
    }
    addListeners();
    if (auto tf = std::dynamic_pointer_cast<display::TextField>(bgPart("btnCloseTF")))
        tf->setHtmlText(AllGameText::textOrEmpty("close"));
    // Null picks the first type and fills the grid for the first time.
    setGameType(nullptr);
    if (TutorialOverlay::checkForTute("arcade")) {
        if (auto s = stage()) {
            auto tute = std::make_shared<TutorialOverlay>();
            s->addChild(tute);
            tute->helpMe("arcade", "bottomLeft");
        }
    }
}

// removeListeners must mirror this list. The tabs share one listener on their strip, where the
// tap's target tells which was pressed; each arrow has its own, because the controller compares
// the tap's current target with the arrow itself.
void Arcade::addListeners() {
    using display::MouseEvent;
    if (auto holder = gamesHolder())
        holder->addEventListener(MouseEvent::CLICK, this, &Arcade::onGrid);
    for (const char* arrow : {"btnNext", "btnPrev"})
        if (auto btn = bgPart(arrow))
            btn->addEventListener(MouseEvent::CLICK, this, &Arcade::onArrow);
    if (auto strip = bgPart("setGameTypeBTNS"))
        strip->addEventListener(MouseEvent::CLICK, this, &Arcade::onTab);
    if (closeBtn) closeBtn->addEventListener(MouseEvent::CLICK, this, &Arcade::onClose);
}

void Arcade::removeListeners() {
    using display::MouseEvent;
    if (auto holder = gamesHolder())
        holder->removeEventListener(MouseEvent::CLICK, this, &Arcade::onGrid);
    for (const char* arrow : {"btnNext", "btnPrev"})
        if (auto btn = bgPart(arrow))
            btn->removeEventListener(MouseEvent::CLICK, this, &Arcade::onArrow);
    if (auto strip = bgPart("setGameTypeBTNS"))
        strip->removeEventListener(MouseEvent::CLICK, this, &Arcade::onTab);
    if (closeBtn) closeBtn->removeEventListener(MouseEvent::CLICK, this, &Arcade::onClose);
}

void Arcade::onTab(display::MouseEvent& tap) {
    setGameType(&tap);
}

void Arcade::onClose(display::MouseEvent& tap) {
    closeThis(&tap);
}

void Arcade::onGrid(display::MouseEvent& tap) {
    aController->selectMiniGame(tap);
}

void Arcade::onArrow(display::MouseEvent& tap) {
    aController->populateWithPurchasedMiniGames(&tap);
}

// A tap that is not on a direct child of the strip chooses nothing: the current type and marker
// stay, and the grid is still rebuilt.
void Arcade::setGameType(display::MouseEvent* tap) {
    auto marker = std::dynamic_pointer_cast<display::MovieClip>(bgPart("setGameTypeGRAPHIC"));
    std::string chosen;
    if (!tap) {
        chosen = GAME_TYPES[0];
    } else if (auto target = tap->targetAs<display::DisplayObject>()) {
        auto strip = bgPart("setGameTypeBTNS");
        if (strip && target->parent().get() == strip.get())
            for (const char* type : GAME_TYPES)
                if (target->name() == type) chosen = type;
    }
    if (!chosen.empty()) {
        // The same word serves as tab name, marker frame and, after "GAMES_", as the store list
        // the controller asks for, so the three must agree.
        KezMain::gameType = chosen;
        if (marker) marker->gotoAndStop(chosen);
    }
    aController->populateWithPurchasedMiniGames(nullptr);
}

// Taps are dropped as well as the controls hidden. The casts give the list one element type, and a
// missing part is a null that the loop skips.
void Arcade::minimizeThis() {
    removeListeners();
    for (const auto& p : {std::static_pointer_cast<display::DisplayObject>(gamesHolder()),
                          std::static_pointer_cast<display::DisplayObject>(arcadeBG()),
                          std::static_pointer_cast<display::DisplayObject>(blocker),
                          std::static_pointer_cast<display::DisplayObject>(closeBtn)})
        if (p) p->setVisible(false);
}

// Adds the listeners that minimizeThis removed, so the two are called as a pair; the controller
// also calls this when a launch fails.
void Arcade::maximizeThis() {
    addListeners();
    for (const auto& p : {std::static_pointer_cast<display::DisplayObject>(gamesHolder()),
                          std::static_pointer_cast<display::DisplayObject>(arcadeBG()),
                          std::static_pointer_cast<display::DisplayObject>(blocker),
                          std::static_pointer_cast<display::DisplayObject>(closeBtn)})
        if (p) p->setVisible(true);
}

void Arcade::closeThis(display::MouseEvent* tap) {
    removeListeners();
    if (tap) {
        // Sent before the clip is taken apart, because a bubbling event needs the parents above
        // it.
        display::Event toggle(TOGGLE_TOP_MENU_ICONS, true);
        dispatchEvent(toggle);
    }
    DIYGCClass::properlyStopMCs(this);
    DIYGCClass::properlyRemoveMCs(this);
}
