/*
 * Builds a category page from its PageValues once it reaches the stage, and turns button taps into
 * navigation events. Setup publishes the page's type and title in KezMain, where StoreSubPage
 * later picks them up for its own header and way back. A tap stores the chosen category in KezMain
 * before a bubbling event announces it. Both ways of closing end in closeThisFromAbove, which
 * drops the listeners before the clip is taken down.
 */
#include "IGM/storePages/StorePage.h"

#include "AllGameText.h"
#include "KezMain.h"
#include "TutorialOverlay.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "reuse/DIYGCClass.h"
#include "reuse/GameSymbols.h"

namespace {
void showText(display::DisplayObjectContainer& page, const std::string& field,
              const std::string& key) {
    if (auto tf = page.getChildByNameAs<display::TextField>(field))
        tf->setHtmlText(AllGameText::textOrEmpty(key));
}
}  // namespace

StorePage::StorePage(PageValues pageValues)
    : MovieClip(GameSymbols::timeline("Store" + pageValues.className)),
      values_(std::move(pageValues)) {
    stop();
    addEventListener(display::Event::ADDED_TO_STAGE, this, &StorePage::init);
}

// Slots run left to right in rows of three, so n = 5 gives 170, 303. A number outside 1 to 9 gives
// 0, 0.
std::pair<double, double> StorePage::slot(int n, const std::string& pageClass) {
    static const std::pair<double, double> slots[] = {{60, 207}, {170, 207}, {280, 207},
                                                      {60, 303}, {170, 303}, {280, 303},
                                                      {60, 397}, {170, 399}, {280, 399}};
    if (n == 7 && pageClass == "UpgradesPage") return {60, 399};
    if (n < 1 || n > 9) return {0, 0};
    return slots[n - 1];
}

std::shared_ptr<display::DisplayObjectContainer> StorePage::buttonPanel() const {
    return getChildByNameAs<display::DisplayObjectContainer>("StoreSubPage");
}

void StorePage::init(display::Event& event) {
    // The guard lets setup run once, and only for the page's own arrival, so buttons and listeners
    // are not doubled.
    if (started_ || event.target().get() != this) return;
    started_ = true;
    removeEventListener(display::Event::ADDED_TO_STAGE, this, &StorePage::init);
    homeBtn = std::make_shared<StdInvisBtn>(345, 109, 40, 52);
    homeBtn->setName("homeBtn");
    addChild(homeBtn);
    homeBtn->addEventListener(display::MouseEvent::CLICK, this, &StorePage::closeThis);
    KezMain::multiBuyEnabled = values_.multiBuy;
    // Has to precede additionalConfigFunc, which picks the logo frame from the page type that
    // setupMenu publishes.
    setupMenu();
    additionalConfigFunc();
}

void StorePage::setupMenu() {
    KezMain::currentStorePageType = values_.className;
    KezMain::currentStoreHeaderType = values_.titleKey;
    showText(*this, "gameMenuBtnHomeTF", "home");
    showText(*this, "storePageHeaderTF", values_.titleKey);
    for (const auto& key : values_.labelKeys) showText(*this, key + "TF", key);
    for (const auto& key : values_.noticeKeys) showText(*this, key + "_TF", key);
    auto panel = buttonPanel();
    if (!panel) return;
    int n = 0;
    for (const auto& category : values_.buttons) {
        const auto [x, y] = slot(++n, values_.className);
        auto btn = std::make_shared<StdInvisBtn>(x, y, BUTTON_WIDTH, BUTTON_HEIGHT);
        // The button's name is the store category itself; subNavigationDispatch passes it on
        // unchanged.
        btn->setName(category);
        panel->addChild(btn);
        buttons_.push_back(btn);
    }
    // One listener on the panel serves every button, relying on clicks bubbling up from them.
    panel->addEventListener(display::MouseEvent::CLICK, this, &StorePage::subNavigationDispatch);
}

void StorePage::additionalConfigFunc() {
    if (auto logo = getChildByNameAs<display::MovieClip>("logoIcon"))
        logo->gotoAndStop(KezMain::currentStorePageType);
    if (TutorialOverlay::checkForTute("storePage")) {
        if (auto s = stage()) {
            auto tute = std::make_shared<TutorialOverlay>();
            s->addChild(tute);
            tute->helpMe("storePage", "bottomLeft");
        }
    }
}

void StorePage::subNavigationDispatch(display::MouseEvent& tap) {
    auto panel = buttonPanel();
    auto target = tap.targetAs<display::DisplayObject>();
    // A tap on the panel between the buttons has the panel as its target and chooses nothing.
    if (!panel || !target || target.get() == panel.get()) return;
    // Only the buttons stand directly in the panel; its drawing takes no taps.
    while (target && target->parent().get() != panel.get()) target = target->parent();
    if (!target) return;
    // Despite its name, this receives the category of the tapped button, and it is set first so
    // that listeners can read it during the dispatch.
    KezMain::currentStorePage = target->name();
    display::Event go(SUB_NAVIGATION_TIME, true);
    dispatchEvent(go);
}

void StorePage::removeListeners() {
    if (homeBtn)
        homeBtn->removeEventListener(display::MouseEvent::CLICK, this, &StorePage::closeThis);
    if (auto panel = buttonPanel())
        panel->removeEventListener(display::MouseEvent::CLICK, this,
                                   &StorePage::subNavigationDispatch);
}

void StorePage::closeThis(display::MouseEvent&) {
    // Sent before the teardown, while the page still has the parents that the event bubbles
    // through.
    display::Event home(BACK_TO_HOME_PAGE_NOW, true);
    dispatchEvent(home);
    closeThisFromAbove();
}

void StorePage::closeThisFromAbove() {
    removeListeners();
    DIYGCClass::properlyStopMCs(this);
    DIYGCClass::properlyRemoveMCs(this);
}
