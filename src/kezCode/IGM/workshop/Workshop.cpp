/*
 * Runs the workshop's navigation from set-up to closing. Invisible buttons laid in a grid over the
 * home page pick a page by name, which is built afresh and put in the holder while the home page
 * is hidden and deaf to clicks. Control returns through backToHomePage, which shows the home page
 * and listens again. Closing works from the inside out: the page in the holder goes first, then
 * the listeners, then the workshop's own tree.
 */
#include "IGM/workshop/Workshop.h"

#include "IGM/workshop/WorkshopPage.h"
#include "IGM/workshop/WorkshopPageLinks.h"
#include "ItemsForCompiler.h"
#include "display/Stage.h"
#include "reuse/DIYGCClass.h"
#include "reuse/GameSymbols.h"

Workshop::Workshop() : MovieClip(GameSymbols::timeline(SYMBOL)) {
    stop();
    setName("workshop");
    if (stage()) {
        setup();
    } else {
        addEventListener(display::Event::ADDED_TO_STAGE, this, &Workshop::init);
    }
}

std::shared_ptr<display::MovieClip> Workshop::homePage() const {
    return getChildByNameAs<display::MovieClip>("homePage");
}

std::shared_ptr<display::DisplayObjectContainer> Workshop::holderWorkShopPage() const {
    return getChildByNameAs<display::DisplayObjectContainer>("holderWorkShopPage");
}

void Workshop::init(display::Event& event) {
    // An added event can also arrive here for another object, so the target must be the workshop
    // itself; started_ keeps the set-up to a single run.
    if (started_ || event.target().get() != this) return;
    removeEventListener(display::Event::ADDED_TO_STAGE, this, &Workshop::init);
    setup();
}

void Workshop::setup() {
    started_ = true;
    setupBaseMenu();
    setupTextAndAdditionalSettings();
    addHomePageButtons();
    WorkshopPageLinks::offerHelp(this, "workshop", "topLeft");
}

void Workshop::setupBaseMenu() {
    setX(20);
    setY(20);
    // The offset of -20 cancels the workshop's own position of 20, so in a holder that is not
    // shifted the blocker spans 0 to 480 across and 0 to 800 down.
    blocker = std::make_shared<StdInvisBtn>(-20, -20, 480, 800);
    blocker->setName("blocker");
    if (auto holder = getChildByNameAs<display::DisplayObjectContainer>("holderBlocker"))
        holder->addChild(blocker);
    closeBtn = std::make_shared<StdInvisBtn>(390, 103, 50, 65);
    closeBtn->setName("closeBtn");
    addChild(closeBtn);
    closeBtn->addEventListener(display::MouseEvent::CLICK, this, &Workshop::onClose);
    WorkshopPageLinks::setKey(this, "btnCloseTF", "close");
}

void Workshop::setupTextAndAdditionalSettings() {
    auto home = homePage();
    static const char* const labels[][2] = {
        {"btnDecorateTF", "workshopBtnDecorate"}, {"btnModifyTF", "workshopBtnModify"},
        {"btnUpgradeTF", "workshopBtnUpgrade"},   {"btnInstallTF", "workshopBtnInstall"},
        {"btnServiceTF", "workshopBtnService"},   {"btnTeachTF", "workshopBtnbtnTeachTF"}};
    for (const auto& l : labels) WorkshopPageLinks::setKey(home.get(), l[0], l[1]);
    if (home)
        home->addEventListener(display::MouseEvent::CLICK, this, &Workshop::navigateToWorkshopPage);
}

void Workshop::addHomePageButtons() {
    auto home = homePage();
    if (!home) return;
    // Lays the buttons row by row. With r = 1 and c = 1, x is 8 + (90 + 19) * 1 = 117, y is 5 +
    // (80 + 20) * 1 = 105, and the name is entry 1 * 3 + 1 = 4, "ServicePage". The name list must
    // hold at least as many entries as the grid has cells, because the index is not checked.
    for (int r = 0; r < homePageButtonsVert; ++r) {
        for (int c = 0; c < homePageButtonsHoz; ++c) {
            auto btn = std::make_shared<StdInvisBtn>(
                homePageBtnInitX + (homePageBtnWidth + homePageBtnXOffset) * c,
                homePageBtnInitY + (homePageBtnHeight + homePageBtnYOffset) * r, homePageBtnWidth,
                homePageBtnHeight);
            btn->setName(homePageBtnNames[static_cast<size_t>(r * homePageButtonsHoz + c)]);
            home->addChild(btn);
            pageButtons_.push_back(btn);
        }
    }
}

void Workshop::navigateToWorkshopPage(display::MouseEvent& click) {
    auto target = click.targetAs<display::DisplayObject>();
    std::string chosen;
    // Buttons are matched by identity, not by name, so artwork that happens to share a button's
    // name cannot open a page.
    for (const auto& btn : pageButtons_)
        if (target && target.get() == btn.get()) chosen = btn->name();
    if (chosen.empty()) return;  // the home page's own artwork opens nothing
    auto home = homePage();
    home->setVisible(false);
    // Removed for as long as a page is open; backToHomePage adds it again, so each opening is
    // paired with one return.
    home->removeEventListener(display::MouseEvent::CLICK, this, &Workshop::navigateToWorkshopPage);
    workshopPageType = ItemsForCompiler::WORKSHOP + chosen;
    workshopPage = ItemsForCompiler::createClip(workshopPageType);
    if (workshopPage) {
        if (auto holder = holderWorkShopPage()) holder->addChild(workshopPage);
    } else {
        backToHomePage();  // a page not built into the game leaves the home page usable
    }
}

void Workshop::backToHomePage() {
    if (auto home = homePage()) {
        home->setVisible(true);
        home->addEventListener(display::MouseEvent::CLICK, this, &Workshop::navigateToWorkshopPage);
    }
}

void Workshop::closeThis(display::Event* click) {
    if (auto holder = holderWorkShopPage()) {
        // Each pass takes at least the first child out, so the loop ends even if a page's
        // closeThis leaves it in place. The local pointer keeps the child alive while it removes
        // itself and lets the check below tell it from the next one.
        while (holder->numChildren() > 0) {
            auto first = holder->getChildAt(0);
            if (auto page = std::dynamic_pointer_cast<WorkshopPage>(first)) page->closeThis();
            if (holder->numChildren() > 0 && holder->getChildAt(0) == first)
                holder->removeChild(first);  // something that would not leave goes anyway
        }
    }
    removeListeners();
    if (click) {
        // Sent while the workshop is still in the tree, so that its parents can still be reached.
        display::Event toggle(TOGGLE_TOP_MENU_ICONS, true);
        dispatchEvent(toggle);
    }
    DIYGCClass::properlyStopMCs(this);
    if (parent()) DIYGCClass::properlyRemoveMCs(this);
}

void Workshop::removeListeners() {
    if (closeBtn)
        closeBtn->removeEventListener(display::MouseEvent::CLICK, this, &Workshop::onClose);
    if (auto home = homePage())
        home->removeEventListener(display::MouseEvent::CLICK, this,
                                  &Workshop::navigateToWorkshopPage);
}

void Workshop::onClose(display::MouseEvent& click) {
    closeThis(&click);
}
