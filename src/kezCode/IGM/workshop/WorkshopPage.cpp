/*
 * Gives each workshop page its life cycle: it waits for the display, runs the page's own set-up
 * once, and takes the page down again on HOME or when the workshop closes.
 */
#include "IGM/workshop/WorkshopPage.h"

#include "IGM/workshop/Workshop.h"
#include "IGM/workshop/WorkshopPageLinks.h"
#include "reuse/DIYGCClass.h"
#include "reuse/GameSymbols.h"

WorkshopPage::WorkshopPage(const std::string& symbol) : MovieClip(GameSymbols::timeline(symbol)) {
    stop();
    // setupMenu is pure virtual here and cannot be run from this constructor, so set-up waits
    // until the page is on the display.
    addEventListener(display::Event::ADDED_TO_STAGE, this, &WorkshopPage::init);
}

void WorkshopPage::init(display::Event& event) {
    if (started_ || event.target().get() != this) return;
    started_ = true;
    removeEventListener(display::Event::ADDED_TO_STAGE, this, &WorkshopPage::init);
    setupMenu();
}

void WorkshopPage::addHomeButton() {
    WorkshopPageLinks::setKey(this, "workshopMenuBtnHomeTF", "home");
    homeBtn = std::make_shared<StdInvisBtn>(345, 109, 40, 52);
    homeBtn->setName("homeBtn");
    addChild(homeBtn);
    homeBtn->addEventListener(display::MouseEvent::CLICK, this, &WorkshopPage::closeAndBack);
}

void WorkshopPage::closeAndBack(display::MouseEvent&) {
    // The workshop is found through the page's parents, so this must come before closeThis takes
    // the page out of the tree.
    if (auto* workshop = WorkshopPageLinks::workshopOf(this)) workshop->backToHomePage();
    closeThis();
}

void WorkshopPage::removeListeners() {
    if (homeBtn)
        homeBtn->removeEventListener(display::MouseEvent::CLICK, this, &WorkshopPage::closeAndBack);
}

void WorkshopPage::closeThis() {
    removeListeners();
    DIYGCClass::properlyStopMCs(this);
    DIYGCClass::properlyRemoveMCs(this);
}
