/*
 * Supplies what the service bay's screens have in common: finding parts of the drawn asset,
 * spending kits, paying bonuses, showing messages and holding the player. The hosting page is
 * looked up through the display tree at each use, so a screen that is not attached skips the
 * page's share of the work. The blocker, message boxes and coins go on the stage instead of into
 * the screen, and that is why closing has to take the blocker down separately. A screen lays its
 * blocker while it is on the stage and only then holds the player with it.
 */
#include "IGM/workshop/serviceBay/ServiceBayScreen.h"

#include <algorithm>
#include <sstream>

#include "AllGameText.h"
#include "IGM/workshop/serviceBay/ServiceBayPage.h"
#include "KezMain.h"
#include "MessageBox.h"
#include "controllers/InventoryController.h"
#include "controllers/WalletController.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "reuse/DIYGCClass.h"
#include "reuse/DataBitCoinBonus.h"
#include "reuse/GameSymbols.h"
#include "storeItems/Consumable.h"

ServiceBayScreen::ServiceBayScreen(const std::string& symbol)
    : MovieClip(GameSymbols::timeline(symbol)) {
    stop();
}

std::shared_ptr<display::MovieClip> ServiceBayScreen::assetPart(const std::string& path) const {
    return std::dynamic_pointer_cast<display::MovieClip>(assetObject(path));
}

std::shared_ptr<display::DisplayObject> ServiceBayScreen::assetObject(
    const std::string& path) const {
    std::shared_ptr<display::DisplayObject> node = getChildByName("asset");
    std::stringstream parts(path);
    std::string name;
    // For "cooling.fan" the walk finds "cooling" under asset, then "fan" under that. A missing
    // name, or a part that cannot hold children, turns node null and ends the walk; an empty path
    // gives asset itself.
    while (node && std::getline(parts, name, '.')) {
        auto* holder = node->asContainer();
        node = holder ? holder->getChildByName(name) : nullptr;
    }
    return node;
}

ServiceBayPage* ServiceBayScreen::page() const {
    // ServiceBayPage is not a display type, so the cast goes sideways from the display object to
    // the interface it also implements, and gives null for any other host.
    auto* holder = parentRaw();
    return holder ? dynamic_cast<ServiceBayPage*>(holder->parentRaw()) : nullptr;
}

void ServiceBayScreen::addBadges(double x1, double x2, double x3) {
    const double scale = KezMain::SCALE_FOR_CORNER_COUNTER_FOR_SERVICE_BAY;
    auto make = [&](double x, const char* name) {
        auto badge = std::make_shared<CornerOverlay>(x, BADGE_Y, name, false);
        badge->setScaleX(scale);
        badge->setScaleY(scale);
        addChild(badge);
        return badge;
    };
    cornerCount1 = make(x1, "cornerCount1");
    cornerCount2 = make(x2, "cornerCount2");
    cornerCount3 = make(x3, "cornerCount3");
}

void ServiceBayScreen::spendKit(const std::string& reference, int badge) {
    removeKitUnit(reference);
    // The recount follows the removal so that the badge shows what is left. Without a page the
    // unit is still spent.
    if (auto* p = page()) p->refreshCount(badge, reference);
}

void ServiceBayScreen::removeKitUnit(const std::string& reference) {
    auto kits =
        InventoryController::getInventory(Consumable::INVENTORY_TYPE, {Consumable::REPAIR_KITS});
    if (kits) {
        // The list holds one entry per unit, so erasing the first match leaves the other units of
        // the same kit. The end check is needed because erasing end() is undefined.
        auto unit = std::find(kits->begin(), kits->end(), reference);
        if (unit != kits->end()) kits->erase(unit);
    }
}

void ServiceBayScreen::payBonusInBand(kez::Number before, kez::Number low, kez::Number high,
                                      kez::Number bonus) {
    // Both limits are excluded: with low 10 and high 50, a value of 11 pays, while 10 and 50 do
    // not.
    if (before > low && before < high) payBonus(bonus);
}

void ServiceBayScreen::payBonus(kez::Number bonus) {
    WalletController::updateDataBits(bonus, true, true);
    addCoinsAnimation();
}

void ServiceBayScreen::addCoinsAnimation() {
    auto s = stage();
    // Off the stage only the animation is dropped; payBonus has already paid by then.
    if (!s) return;
    auto coins = std::make_shared<DataBitCoinBonus>();
    s->addChild(coins);
    coins->gotoAndPlay(2);
}

void ServiceBayScreen::showMessage(const std::string& key) {
    showMarkup(AllGameText::textOrEmpty(key));
}

void ServiceBayScreen::showMarkup(const std::string& markup) {
    // newMsg is replaced even when there is no stage, so a set pointer does not prove that the box
    // is on show.
    newMsg = std::make_shared<MessageBox>(markup);
    if (auto s = stage()) s->addChild(newMsg);
}

void ServiceBayScreen::addBackAndTip(const std::string& tipKey) {
    if (auto tf = getChildByNameAs<display::TextField>("backToServiceMenuTF"))
        tf->setHtmlText(AllGameText::textOrEmpty("backToServiceMenu"));
    if (auto tf = getChildByNameAs<display::TextField>("serviceBayTipTF"))
        tf->setHtmlText(AllGameText::textOrEmpty(tipKey));
    backBtn = std::make_shared<StdInvisBtn>(228, 345, 150, 40);
    backBtn->setName("backBtn");
    addChild(backBtn);
}

void ServiceBayScreen::layBlocker() {
    assetBlocker = std::make_shared<BlockerForServiceBay>();
    assetBlocker->setVisible(false);
    assetBlocker->setMouseEnabled(false);
    assetBlocker->setMouseChildren(false);
    if (auto s = stage()) s->addChild(assetBlocker);
}

void ServiceBayScreen::holdPlayer(bool hold) {
    // Recorded before the blocker check, so holdingPlayer() answers correctly on a screen that has
    // laid no blocker.
    holding_ = hold;
    if (!assetBlocker) return;
    assetBlocker->setVisible(hold);
    assetBlocker->setMouseEnabled(hold);
    assetBlocker->setMouseChildren(hold);
    if (hold)
        assetBlocker->addEventListener(display::MouseEvent::CLICK, this,
                                       &ServiceBayScreen::onBlocker);
    else
        assetBlocker->removeEventListener(display::MouseEvent::CLICK, this,
                                          &ServiceBayScreen::onBlocker);
}

void ServiceBayScreen::onBlocker(display::MouseEvent&) {
    // No event is passed on, so the page's handler must accept null.
    if (auto* p = page()) p->preventFromLeaving(nullptr);
}

void ServiceBayScreen::setLeaveMessage(const std::string& key) {
    if (auto* p = page()) p->preventFromLeavingMessage = AllGameText::textOrEmpty(key);
}

void ServiceBayScreen::closeThis() {
    if (closed_) return;
    // Set before any teardown, so a second call, even one made from within the steps below,
    // returns at once.
    closed_ = true;
    removeListeners();
    // A blocker still shown when the page is closed from outside would swallow every tap on
    // the game screen from then on: it goes with its screen.
    if (assetBlocker) {
        // Releasing first also drops the click listener and clears holding_.
        holdPlayer(false);
        if (auto holder = assetBlocker->parent()) holder->removeChild(assetBlocker);
    }
    DIYGCClass::properlyStopMCs(this);
    if (parentRaw()) DIYGCClass::properlyRemoveMCs(this);
}
