/*
 * Shows one category's item grid and hosts the purchase page opened from it. Its StoreController
 * child builds the tiles and applies the purchase rule, while this class owns the listeners, the
 * age blocker and the navigation buttons. A tile tap goes to the controller, which stores the item
 * and sends an event that bubbles back here to open the purchase page. On leaving, listeners go
 * first, then open purchase pages, then the clip itself.
 */
#include "IGM/storePages/StoreSubPage.h"

#include <algorithm>

#include "AllGameText.h"
#include "IGM/PurchasePage.h"
#include "IGM/StoreController.h"
#include "IGM/storePages/StorePage.h"
#include "ItemsForCompiler.h"
#include "KezMain.h"
#include "TutorialOverlay.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "reuse/DIYGCClass.h"
#include "reuse/GameSymbols.h"

namespace {
void showText(display::DisplayObjectContainer& in, const std::string& field,
              const std::string& text) {
    if (auto tf = in.getChildByNameAs<display::TextField>(field)) tf->setHtmlText(text);
}
}  // namespace

// The controller exists from construction but joins the display list only in init, so its grid is
// not built before the page is on stage.
StoreSubPage::StoreSubPage(std::string category)
    : MovieClip(GameSymbols::timeline(SYMBOL)), subType(std::move(category)) {
    stop();
    sController = std::make_shared<StoreController>();
    sController->setName("sController");
    addEventListener(display::Event::ADDED_TO_STAGE, this, &StoreSubPage::init);
}

std::shared_ptr<display::MovieClip> StoreSubPage::storeItemPage() const {
    return getChildByNameAs<display::MovieClip>("storeItemPage");
}

std::shared_ptr<display::MovieClip> StoreSubPage::ageBlocker() const {
    return getChildByNameAs<display::MovieClip>("ageBlocker");
}

std::shared_ptr<display::DisplayObjectContainer> StoreSubPage::holderPurchasePage() const {
    return getChildByNameAs<display::DisplayObjectContainer>("holderPurchasePage");
}

void StoreSubPage::init(display::Event& event) {
    if (started_ || event.target().get() != this) return;
    started_ = true;
    removeEventListener(display::Event::ADDED_TO_STAGE, this, &StoreSubPage::init);
    // Added before the grid is built, because buildStorePage finds the sub header through its
    // parent and the controller's events bubble through it.
    addChild(sController);
    // Copied now because the shared KezMain value changes whenever another category page is set
    // up; backToStorePage relies on this copy.
    parentPageName = KezMain::currentStorePageType;
    thisPageHeader = KezMain::currentStoreHeaderType;
    setupMenu();
    setupItemWindow();
    // Runs after setupItemWindow, since building the grid is what fills in the age requirement.
    checkForAgeRequirement();
    sController->greyOutPurchased();
    if (TutorialOverlay::checkForTute("productsPage")) {
        if (auto s = stage()) {
            auto tute = std::make_shared<TutorialOverlay>();
            s->addChild(tute);
            tute->helpMe("productsPage", "bottomLeft");
        }
    }
}

void StoreSubPage::setupMenu() {
    if (auto blocker = ageBlocker()) blocker->setVisible(false);
    if (auto logo = getChildByNameAs<display::MovieClip>("logoIcon"))
        logo->gotoAndStop(parentPageName);
    showText(*this, "gameMenuBtnHomeTF", AllGameText::textOrEmpty("home"));
    showText(*this, "gameMenuBtnBackFromSubTF", AllGameText::textOrEmpty("back"));
    showText(*this, "storePageHeaderTF", AllGameText::textOrEmpty(thisPageHeader));
    showText(*this, "storePageTipTF", AllGameText::textOrEmpty("storeTip"));
    homeBtn = std::make_shared<StdInvisBtn>(345, 109, 40, 52);
    homeBtn->setName("homeBtn");
    addChild(homeBtn);
    backBtn = std::make_shared<StdInvisBtn>(294, 109, 40, 52);
    backBtn->setName("backBtn");
    addChild(backBtn);
    homeBtn->addEventListener(display::MouseEvent::CLICK, this, &StoreSubPage::closeThis);
    backBtn->addEventListener(display::MouseEvent::CLICK, this, &StoreSubPage::backToStorePage);
}

void StoreSubPage::setupItemWindow() {
    using display::MouseEvent;
    auto window = storeItemPage();
    // Has to come before the build and the windowPart calls below, which find nothing until the
    // controller has its window.
    sController->setStorePageInfo(window, subType);
    sController->buildStorePage(nullptr);
    // The controller dispatches this event on itself; it arrives here by bubbling.
    addEventListener(StoreController::ADD_PURCHASE_PAGE, this, &StoreSubPage::buildPurchasePage);
    addEventListener(RESET_BACK_BUTTON, this, &StoreSubPage::resetBakcButtonHandler);
    for (const char* name : {"btnPrev", "btnNext"})
        if (auto btn = sController->windowPart(name))
            btn->addEventListener(MouseEvent::CLICK, this, &StoreSubPage::onPageButton);
    // The listener sits on the holder, not on the tiles, so it survives the tile changes of each
    // page turn.
    if (auto tiles = sController->storeItemsHolder())
        tiles->addEventListener(MouseEvent::CLICK, this, &StoreSubPage::onTile);
}

void StoreSubPage::checkForAgeRequirement() {
    auto blocker = ageBlocker();
    if (!blocker) return;
    const auto& ages = sController->REQUIRED_AGES;
    // An unset list blocks nobody. A list that is set blocks each life stage it does not contain,
    // so an empty one would block them all.
    if (ages && std::find(ages->begin(), ages->end(), KezMain::lifeStage) == ages->end()) {
        blocker->setVisible(true);
        blocker->setMouseEnabled(true);
        showText(*blocker, "cannotBuyYetTF", AllGameText::textOrEmpty("cannotBuyYet"));
        showText(*blocker, "age", sController->REQUIRED_AGE_CAPS);
    } else {
        // Mouse input is switched off along with visibility, mirroring the blocked case above.
        blocker->setVisible(false);
        blocker->setMouseEnabled(false);
    }
}

void StoreSubPage::onPageButton(display::MouseEvent& tap) {
    // The tap is passed along because buildStorePage compares its current target with the two
    // buttons to choose the direction.
    sController->buildStorePage(&tap);
}

void StoreSubPage::onTile(display::MouseEvent& tap) {
    sController->populatePurchasePage(tap);
}

// Runs when a tile tap has put a fresh item in KezMain::storeItem. Without a holder or an item it
// does nothing, and Back stays enabled.
void StoreSubPage::buildPurchasePage(display::Event&) {
    auto holder = holderPurchasePage();
    auto item = KezMain::storeItem;
    if (!holder || !item) return;
    // Back stays off while the purchase page is open, until a RESET_BACK_BUTTON event reaches
    // resetBakcButtonHandler.
    if (backBtn) backBtn->setMouseEnabled(false);
    pPage = std::make_shared<PurchasePage>();
    pPage->setName("purchasePage");
    if (auto pic = pPage->itemPic()) {
        // This instance is separate from the tile in the grid, so enlarging it and giving it a new
        // parent leaves the grid untouched.
        item->setScaleX(3);
        item->setScaleY(3);
        pic->addChild(item);
    }
    if (auto tf = pPage->getChildByNameAs<display::TextField>("itemName"))
        tf->setHtmlText(item->getName());
    if (auto tf = pPage->getChildByNameAs<display::TextField>("itemDetails"))
        tf->setHtmlText(item->getDetails());
    if (auto tf = pPage->getChildByNameAs<display::TextField>("itemPrice"))
        tf->setHtmlText(sController->buildReadablePrice(item->getPrice()));
    holder->addChild(pPage);
    pPage->addMainListener();
}

void StoreSubPage::resetBakcButtonHandler(display::Event&) {
    if (backBtn) backBtn->setMouseEnabled(true);
}

// Mirrors the registrations in setupMenu and setupItemWindow; a listener added there needs its
// removal here. It has to run while the window is still in place, because the paging buttons and
// the tile holder are looked up through it.
void StoreSubPage::removeListeners() {
    using display::MouseEvent;
    removeEventListener(StoreController::ADD_PURCHASE_PAGE, this, &StoreSubPage::buildPurchasePage);
    removeEventListener(RESET_BACK_BUTTON, this, &StoreSubPage::resetBakcButtonHandler);
    for (const char* name : {"btnPrev", "btnNext"})
        if (auto btn = sController->windowPart(name))
            btn->removeEventListener(MouseEvent::CLICK, this, &StoreSubPage::onPageButton);
    if (auto tiles = sController->storeItemsHolder())
        tiles->removeEventListener(MouseEvent::CLICK, this, &StoreSubPage::onTile);
    if (homeBtn) homeBtn->removeEventListener(MouseEvent::CLICK, this, &StoreSubPage::closeThis);
    if (backBtn)
        backBtn->removeEventListener(MouseEvent::CLICK, this, &StoreSubPage::backToStorePage);
}

// Empties the holder from the front. A page gets the chance to close itself, and the child count
// shows whether it left; if not, it is removed directly. Each pass therefore has to shrink the
// holder, or the loop would not end: with two children, a page that leaves takes the count from 2
// to 1, and one that stays is then removed by hand.
void StoreSubPage::closePurchasePages() {
    auto holder = holderPurchasePage();
    if (!holder) return;
    while (holder->numChildren() > 0) {
        auto first = holder->getChildAt(0);
        const int before = holder->numChildren();
        if (auto page = std::dynamic_pointer_cast<PurchasePage>(first)) page->closeThis(nullptr);
        if (holder->numChildren() == before) holder->removeChild(first.get());
    }
}

void StoreSubPage::backToStorePage(display::MouseEvent&) {
    removeListeners();
    closePurchasePages();
    // The store is the holder's holder: the category page goes back into the same holder.
    auto holder = parent();
    storePageType = parentPageName;
    // The category page is created anew from the name saved in init. If no clip comes back,
    // nothing is added, but this page is still taken down.
    storePage = ItemsForCompiler::createClip(ItemsForCompiler::STORE_PAGES + parentPageName);
    if (holder && storePage) holder->addChild(storePage);
    DIYGCClass::properlyStopMCs(this);
    DIYGCClass::properlyRemoveMCs(this);
}

void StoreSubPage::closeThis(display::MouseEvent&) {
    // Sent before the teardown, so the event can still bubble up through this page's parents.
    display::Event home(StorePage::BACK_TO_HOME_PAGE_NOW, true);
    dispatchEvent(home);
    closeThisFromAbove();
}

// Closes the page without announcing it, for a caller that handles navigation itself; closeThis
// ends here too.
void StoreSubPage::closeThisFromAbove() {
    removeListeners();
    closePurchasePages();
    DIYGCClass::properlyStopMCs(this);
    DIYGCClass::properlyRemoveMCs(this);
}
