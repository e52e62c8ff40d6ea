/*
 * Runs the purchase page on a stopped timeline, finding the artwork's parts by name and adding a
 * scroll bar and invisible buttons of its own. Setup waits until the page is on the stage;
 * PURCHASE then shows the popup and moves the waiting controls in. The quantity lives in the
 * static KezMain::howManyToBuy, not in the page, and CONFIRM climbs to the enclosing StoreSubPage,
 * whose controller makes the purchase. addMainListener has to come after setup, because until then
 * there is no CONFIRM button and the call does nothing.
 */
#include "IGM/PurchasePage.h"

#include "AllGameText.h"
#include "IGM/StoreController.h"
#include "IGM/storePages/StoreSubPage.h"
#include "KezMain.h"
#include "TutorialOverlay.h"
#include "display/ScrollBar.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "reuse/DIYGCClass.h"
#include "reuse/GameSymbols.h"

PurchasePage::PurchasePage() : MovieClip(GameSymbols::timeline(SYMBOL)) {
    stop();
    addEventListener(display::Event::ADDED_TO_STAGE, this, &PurchasePage::init);
}

std::shared_ptr<display::DisplayObjectContainer> PurchasePage::itemPic() const {
    return getChildByNameAs<display::DisplayObjectContainer>("itemPic");
}

std::shared_ptr<display::MovieClip> PurchasePage::confirmPopup() const {
    return getChildByNameAs<display::MovieClip>("confirmPopup");
}

// The selector is a child of the popup, so it shows only while the popup does, and the result is
// null when either part is missing.
std::shared_ptr<display::DisplayObjectContainer> PurchasePage::multi() const {
    auto popup = confirmPopup();
    return popup ? popup->getChildByNameAs<display::DisplayObjectContainer>("multi") : nullptr;
}

void PurchasePage::init(display::Event& event) {
    // The target test ignores an event that concerns another object, and started_ keeps a second
    // arrival on the stage from adding a second scroll bar and set of buttons.
    if (started_ || event.target().get() != this) return;
    started_ = true;
    removeEventListener(display::Event::ADDED_TO_STAGE, this, &PurchasePage::init);
    setupText();
    additionalSetup();
    addButtons();
    if (TutorialOverlay::checkForTute("purchasePage")) {
        if (auto s = stage()) {
            // The overlay goes on the stage and not into the page, so it is drawn above the page
            // and is not one of the children that closeThis tears down.
            auto tute = std::make_shared<TutorialOverlay>();
            s->addChild(tute);
            tute->helpMe("purchasePage", "topLeft");
        }
    }
}

void PurchasePage::setupText() {
    scrollBar = std::make_shared<display::ScrollBar>();
    scrollBar->setName("scrollBar");
    scrollBar->setX(372);
    scrollBar->setY(225);
    scrollBar->setSize(31, 119);
    scrollBar->setArrowHeight(21);
    if (auto details = getChildByNameAs<display::TextField>("itemDetails"))
        scrollBar->setScrollTarget(details);
    addChild(scrollBar);
    const auto show = [](display::DisplayObjectContainer* in, const char* field, const char* key) {
        if (!in) return;
        if (auto tf = in->getChildByNameAs<display::TextField>(field))
            tf->setHtmlText(AllGameText::textOrEmpty(key));
    };
    show(this, "purchasePageBackTF", "back");
    show(this, "purchPagePurchaseTF", "purchase");
    auto popup = confirmPopup();
    show(popup.get(), "purchPageConfirmTF", "confirm");
    show(multi().get(), "purchPageHowManyTF", "howMany");
}

// The selector is hidden separately from the popup, so that without multi-buy the popup opens with
// no quantity controls.
void PurchasePage::additionalSetup() {
    if (auto popup = confirmPopup()) popup->setVisible(false);
    if (auto m = multi()) m->setVisible(false);
}

void PurchasePage::addButtons() {
    using display::MouseEvent;
    const auto add = [this](double x, double y, double w, double h, const char* name) {
        auto btn = std::make_shared<StdInvisBtn>(x, y, w, h);
        btn->setName(name);
        addChild(btn);
        return btn;
    };
    purchaseItem = add(287, 595, 137, 88, "purchaseItem");
    back = add(289, 103, 48, 88, "back");
    // These three wait at x 485 with their final y already set, so a single setX brings each one
    // in.
    plusOneBtn = add(OFF_SCREEN_X, 415, 100, 65, "plusOneBtn");
    minusOneBtn = add(OFF_SCREEN_X, 520, 100, 65, "minusOneBtn");
    confirmBtn = add(OFF_SCREEN_X, 597, 120, 83, "confirmBtn");
    purchaseItem->addEventListener(MouseEvent::CLICK, this, &PurchasePage::confirmationPopup);
    back->addEventListener(MouseEvent::CLICK, this, &PurchasePage::onBack);
    plusOneBtn->addEventListener(MouseEvent::CLICK, this, &PurchasePage::ammendQuantity);
    minusOneBtn->addEventListener(MouseEvent::CLICK, this, &PurchasePage::ammendQuantity);
}

void PurchasePage::addMainListener() {
    if (confirmBtn)
        confirmBtn->addEventListener(display::MouseEvent::CLICK, this, &PurchasePage::onConfirm);
}

void PurchasePage::onConfirm(display::MouseEvent& tap) {
    // The controller of the sub page that holds this page runs the rule.
    for (auto o = parent(); o; o = o->parent())
        if (auto sub = std::dynamic_pointer_cast<StoreSubPage>(o)) {
            // The search ends at the nearest sub page even when it has no controller. The purchase
            // rule may close this page, so nothing after the call touches a member.
            if (sub->sController) sub->sController->makePurchase(&tap);
            return;
        }
}

void PurchasePage::showQuantity() {
    auto m = multi();
    if (!m) return;
    if (auto tf = m->getChildByNameAs<display::TextField>("howManyToBuy"))
        tf->setText(std::to_string(KezMain::howManyToBuy));
}

void PurchasePage::confirmationPopup(display::MouseEvent&) {
    if (auto popup = confirmPopup()) popup->setVisible(true);
    // Reset without multi-buy too, since the static count would otherwise still hold the number
    // from an earlier purchase.
    KezMain::howManyToBuy = 1;
    // At x 295, y 597 and 120 by 83 in size, CONFIRM lies within PURCHASE (287, 595, 137 by 88).
    // It was added later and so is on top, which gives it the taps there.
    if (confirmBtn) confirmBtn->setX(CONFIRM_IN_X);
    if (KezMain::multiBuyEnabled) {
        if (auto m = multi()) m->setVisible(true);
        showQuantity();
        if (plusOneBtn) plusOneBtn->setX(QUANTITY_IN_X);
        if (minusOneBtn) minusOneBtn->setX(QUANTITY_IN_X);
    }
}

void PurchasePage::ammendQuantity(display::MouseEvent& tap) {
    if (!KezMain::multiBuyEnabled) return;
    // One handler serves both buttons, so the button that carries the listener decides the
    // direction. Starting from 1, two taps on plus give 3, one on minus gives 2, and at 1 minus
    // changes nothing.
    auto pressed = tap.currentTarget().get();
    if (pressed == plusOneBtn.get()) ++KezMain::howManyToBuy;
    if (pressed == minusOneBtn.get() && KezMain::howManyToBuy > 1) --KezMain::howManyToBuy;
    showQuantity();
}

void PurchasePage::onBack(display::MouseEvent& tap) {
    closeThis(&tap);
}

void PurchasePage::removeListeners() {
    using display::MouseEvent;
    if (plusOneBtn)
        plusOneBtn->removeEventListener(MouseEvent::CLICK, this, &PurchasePage::ammendQuantity);
    if (minusOneBtn)
        minusOneBtn->removeEventListener(MouseEvent::CLICK, this, &PurchasePage::ammendQuantity);
    if (confirmBtn)
        confirmBtn->removeEventListener(MouseEvent::CLICK, this, &PurchasePage::onConfirm);
    if (purchaseItem)
        purchaseItem->removeEventListener(MouseEvent::CLICK, this,
                                          &PurchasePage::confirmationPopup);
    if (back) back->removeEventListener(MouseEvent::CLICK, this, &PurchasePage::onBack);
}

void PurchasePage::closeThis(display::MouseEvent*) {
    // Sent first, while the page still has its parents, because a bubbling event needs that chain
    // to reach a listener further up. The tap itself is not read, so a null one closes the page in
    // the same way.
    display::Event reset(RESET_BACK_BUTTON, true);
    dispatchEvent(reset);
    removeListeners();
    DIYGCClass::properlyStopMCs(this);
    DIYGCClass::properlyRemoveMCs(this);
}
