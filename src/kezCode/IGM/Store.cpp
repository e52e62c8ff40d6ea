/*
 * Drives the store as a switch between the home page and whatever sits in holderStorePage. A tap
 * on a home button creates the category page of the same name; events from the pages then bring in
 * the item grid or the home page again. The home page's click listener is on only while the home
 * page is in use: navigateToStorePage takes it off and backToHomePage puts it back. Closing
 * empties the holder first, then drops the listeners and finally takes the store itself apart.
 */
#include "IGM/Store.h"

#include <algorithm>

#include "AllGameText.h"
#include "IGM/storePages/StorePage.h"
#include "IGM/storePages/StoreSubPage.h"
#include "ItemsForCompiler.h"
#include "KezMain.h"
#include "TutorialOverlay.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "reuse/DIYGCClass.h"
#include "reuse/GameSymbols.h"

// Each name is at once the name of a home button, the filter for taps and the last part of the
// clip name given to createClip, so a changed entry must still match a page that can be created.
// The order fixes the place in the grid and must match the title keys.
const std::vector<std::string> Store::homePageBtnNames = {
    "CosmeticsPage",  "ModificationsPage", "UpgradesPage",    "ProgramsPage",
    "RepairKitsPage", "ConsumablesPage",   "FunStuffPage",    "GamesPage",
    "EducationPage",  "InterfacePage",     "BackgroundsPage", "DataBitsPage"};

const std::vector<std::string> Store::homePageBtnTitleKeys = {
    "storeBtnCosmetics",  "storeBtnModifications", "storeBtnUpgrades",    "storeBtnPrograms",
    "storeBtnRepairKits", "storeBtnConsumables",   "storeBtnFunStuff",    "storeBtnGames",
    "storeBtnEducation",  "storeBtnInterface",     "storeBtnBackgrounds", "storeBtnDataBits"};

Store::Store() : MovieClip(GameSymbols::timeline(SYMBOL)) {
    stop();
    addEventListener(display::Event::ADDED_TO_STAGE, this, &Store::init);
}

std::shared_ptr<display::MovieClip> Store::homePage() const {
    return getChildByNameAs<display::MovieClip>("homePage");
}

std::shared_ptr<display::DisplayObjectContainer> Store::holderStorePage() const {
    return getChildByNameAs<display::DisplayObjectContainer>("holderStorePage");
}

void Store::init(display::Event& event) {
    // Ignores events about other objects and later arrivals on the stage, which would otherwise
    // add the buttons and listeners a second time.
    if (started_ || event.target().get() != this) return;
    started_ = true;
    removeEventListener(display::Event::ADDED_TO_STAGE, this, &Store::init);
    setupBaseMenu();
    setupTextAndAdditionalSettings();
    addHomePageButtons();
    if (TutorialOverlay::checkForTute("store")) {
        if (auto s = stage()) {
            auto tute = std::make_shared<TutorialOverlay>();
            s->addChild(tute);
            tute->helpMe("store", "bottomRight");
        }
    }
}

void Store::setupBaseMenu() {
    setX(20);
    setY(20);
    // The offset of -20 cancels the store's own position of 20, so with its holder at the origin
    // the blocker covers 480 by 800 from the parent's corner.
    blocker = std::make_shared<StdInvisBtn>(-20, -20, 480, 800);
    blocker->setName("blocker");
    if (auto holder = getChildByNameAs<display::DisplayObjectContainer>("holderBlocker"))
        holder->addChild(blocker);
    closeBtn = std::make_shared<StdInvisBtn>(395, 109, 40, 52);
    closeBtn->setName("closeBtn");
    if (auto holder = getChildByNameAs<display::DisplayObjectContainer>("holderButtons"))
        holder->addChild(closeBtn);
    closeBtn->addEventListener(display::MouseEvent::CLICK, this, &Store::onClose);
    // The store listens on itself because it is an ancestor of the pages in holderStorePage, so
    // their bubbling events arrive here.
    addEventListener(StorePage::SUB_NAVIGATION_TIME, this, &Store::subNavigation);
    addEventListener(StorePage::BACK_TO_HOME_PAGE_NOW, this, &Store::backToHomePage);
}

void Store::setupTextAndAdditionalSettings() {
    if (auto tf = getChildByNameAs<display::TextField>("btnCloseTF"))
        tf->setHtmlText(AllGameText::textOrEmpty("close"));
    auto home = homePage();
    if (!home) return;
    static const char* fields[] = {"btnCosmeticsTF", "btnModificationsTF", "btnUpgradesTF",
                                   "btnProgramsTF",  "btnRepairKitsTF",    "btnConsumablesTF",
                                   "btnFunStuffTF",  "btnGamesTF",         "btnEducationTF",
                                   "btnInterfaceTF", "btnBackgroundsTF",   "btnDataBitsTF"};
    // The loop runs to the number of title keys, so fields needs an entry for every key, in the
    // same order; a key without one would read past the array.
    for (size_t i = 0; i < homePageBtnTitleKeys.size(); ++i)
        if (auto tf = home->getChildByNameAs<display::TextField>(fields[i]))
            tf->setHtmlText(AllGameText::textOrEmpty(homePageBtnTitleKeys[i]));
    // One listener on the home page covers all its buttons, including those added afterwards,
    // since their taps bubble up to it.
    home->addEventListener(display::MouseEvent::CLICK, this, &Store::navigateToStorePage);
}

void Store::addHomePageButtons() {
    auto home = homePage();
    if (!home) return;
    // Names are dealt out row by row, with columns 90 + 19 = 109 apart and rows 80 + 15 = 95
    // apart. Row 1, column 2 gets entry 5, ConsumablesPage, at x 8 + 218 = 226, y 5 + 95 = 100.
    // The test on next leaves the remaining cells empty if the list is shorter than the grid.
    size_t next = 0;
    for (int r = 0; r < homePageButtonsVert; ++r) {
        for (int c = 0; c < homePageButtonsHoz && next < homePageBtnNames.size(); ++c) {
            auto btn = std::make_shared<StdInvisBtn>(
                homePageBtnInitX + (homePageBtnWidth + homePageBtnXOffset) * c,
                homePageBtnInitY + (homePageBtnHeight + homePageBtnYOffset) * r, homePageBtnWidth,
                homePageBtnHeight);
            btn->setName(homePageBtnNames[next++]);
            home->addChild(btn);
        }
    }
}

void Store::navigateToStorePage(display::MouseEvent& tap) {
    auto home = homePage();
    auto target = tap.targetAs<display::DisplayObject>();
    // Just direct children of the home page count; the name check below then drops its labels and
    // other artwork.
    if (!home || !target || target->parent().get() != home.get()) return;
    const std::string name = target->name();
    if (std::find(homePageBtnNames.begin(), homePageBtnNames.end(), name) == homePageBtnNames.end())
        return;
    // The page is created before anything changes, so when the clip or the holder is missing the
    // home page stays visible and keeps its listener.
    auto page = ItemsForCompiler::createClip(ItemsForCompiler::STORE_PAGES + name);
    auto holder = holderStorePage();
    if (!page || !holder) return;
    home->setVisible(false);
    home->removeEventListener(display::MouseEvent::CLICK, this, &Store::navigateToStorePage);
    // Both fields are filled before addChild, because adding the page can start its setup at once.
    storePageType = name;
    storePage = page;
    holder->addChild(page);
}

void Store::subNavigation(display::Event&) {
    auto holder = holderStorePage();
    if (!holder) return;
    // The grid takes its category from the static KezMain::currentStorePage, so the sender has to
    // set that before the event. The open category page is closed before the grid goes in, and the
    // home page stays hidden throughout.
    auto sub = std::make_shared<StoreSubPage>(KezMain::currentStorePage);
    if (holder->numChildren() > 0)
        if (auto open = std::dynamic_pointer_cast<StorePage>(holder->getChildAt(0)))
            open->closeThisFromAbove();
    holder->addChild(sub);
}

// Undoes what navigateToStorePage did to the home page, while storePageType and storePage keep
// their last values.
void Store::backToHomePage(display::Event&) {
    auto home = homePage();
    if (!home) return;
    home->setVisible(true);
    home->addEventListener(display::MouseEvent::CLICK, this, &Store::navigateToStorePage);
}

void Store::onClose(display::MouseEvent& tap) {
    closeThis(&tap);
}

void Store::closeThis(display::MouseEvent* tap) {
    if (auto holder = holderStorePage()) {
        while (holder->numChildren() > 0) {
            // The shared pointer keeps the child alive while its own closing code takes it out of
            // the holder.
            auto first = holder->getChildAt(0);
            const int before = holder->numChildren();
            if (auto page = std::dynamic_pointer_cast<StorePage>(first))
                page->closeThisFromAbove();
            else if (auto sub = std::dynamic_pointer_cast<StoreSubPage>(first))
                sub->closeThisFromAbove();
            // Anything else in the holder is taken out plainly, so the loop always ends.
            if (holder->numChildren() == before) holder->removeChild(first.get());
        }
    }
    // Comes after the pages have closed, so that a click listener put back by a backToHomePage
    // event during their closing is removed too.
    removeListeners();
    if (tap) {
        // Dispatched before the store is taken apart, since the event bubbles and needs the
        // parents to be still in place.
        display::Event toggle(TOGGLE_TOP_MENU_ICONS, true);
        dispatchEvent(toggle);
    }
    DIYGCClass::properlyStopMCs(this);
    DIYGCClass::properlyRemoveMCs(this);
}

void Store::removeListeners() {
    if (auto home = homePage())
        home->removeEventListener(display::MouseEvent::CLICK, this, &Store::navigateToStorePage);
    if (closeBtn) closeBtn->removeEventListener(display::MouseEvent::CLICK, this, &Store::onClose);
    removeEventListener(StorePage::SUB_NAVIGATION_TIME, this, &Store::subNavigation);
    removeEventListener(StorePage::BACK_TO_HOME_PAGE_NOW, this, &Store::backToHomePage);
}
