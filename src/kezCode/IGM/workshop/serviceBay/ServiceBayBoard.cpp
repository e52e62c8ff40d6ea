/*
 * Shows the dry joints on the board and repairs them in one reflow. A click takes the kits, pays
 * the bonus and starts the animation, which later calls back to redraw the board and then to
 * release the player. Between those moments reflowInProgress blocks a second start and turns the
 * back button into a refusal to leave.
 */
#include "IGM/workshop/serviceBay/ServiceBayBoard.h"

#include <cmath>

#include "IGM/workshop/serviceBay/ServiceBayPage.h"
#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "reuse/StdInvisBtn.h"
#include "reuse/TextJoins.h"

using display::MouseEvent;

ServiceBayBoard::ServiceBayBoard() : ServiceBayScreen(SYMBOL) {}

std::shared_ptr<display::MovieClip> ServiceBayBoard::asset() const {
    return getChildByNameAs<display::MovieClip>("asset");
}

void ServiceBayBoard::setupMenu() {
    addBadges(228, 519, 580);
    layBlocker();
    addBackAndTip("serviceBayTipBoard");
    backBtn->addEventListener(MouseEvent::CLICK, this, &ServiceBayBoard::onBack);
    if (auto button = assetPart("reflowBtn")) {
        StdInvisBtn::padToFingertip(*button);
        button->addEventListener(MouseEvent::CLICK, this, &ServiceBayBoard::reflow);
    }
    setLeaveMessage(LEAVE_KEY);
    refreshCircuitBoardDiagram();
    if (auto* p = page()) {
        p->refreshSysStatsWindowOnService();
        p->refreshCount(1, REFLOW_KIT);
    }
}

void ServiceBayBoard::refreshCircuitBoardDiagram() {
    // Frames count from 1, so a board with no dry joints still shows frame 1.
    if (auto diagram = assetPart("dryJoints"))
        diagram->gotoAndStop(std::max(1, static_cast<int>(Kezmind::dryJoints)));
    // Only full tens cost a kit: 25 joints need 2 kits, and 9 joints need none.
    requiredReflowKits = std::floor(Kezmind::dryJoints / 10.0);
}

// The diagram is redrawn here and not at the click, so the joints stay visible until the animation
// reaches this call.
void ServiceBayBoard::clearDryJoints() {
    Kezmind::dryJoints = 0;
    if (auto* p = page()) p->refreshSysStatsWindowOnService();
    refreshCircuitBoardDiagram();
}

void ServiceBayBoard::resetReflowBoolean() {
    reflowInProgress = false;
    holdPlayer(false);
}

void ServiceBayBoard::reflow(MouseEvent&) {
    auto* p = page();
    if (Kezmind::dryJoints <= 0) {
        showMessage("serviceBayNoDJs");
        return;
    }
    if (!p) return;
    // requiredReflowKits is the number worked out at the last diagram refresh, not at this click.
    if (p->count1 >= requiredReflowKits && !reflowInProgress) {
        reflowInProgress = true;
        holdPlayer(true);
        if (auto lines = assetPart("hotCircuits")) lines->gotoAndPlay(2);
        for (int i = 0; i < static_cast<int>(requiredReflowKits); ++i) removeKitUnit(REFLOW_KIT);
        // Must come before the joints are set to 0, because the bonus is worked out from their
        // number.
        payBonusInBand(Kezmind::dryJoints, 10, 75, KezMain::BONUS_DATABITS_FOR_DJ);
        Kezmind::dryJoints = 0;
        p->refreshCount(1, REFLOW_KIT);
    } else if (p->count1 < requiredReflowKits) {
        showMarkup(TextJoins::reflowRefusal(static_cast<int>(requiredReflowKits)));
    }
}

void ServiceBayBoard::onBack(MouseEvent&) {
    if (auto* p = page()) {
        // While a reflow runs the page is asked to hold the player back; otherwise the click leads
        // to the service menu.
        if (reflowInProgress)
            p->preventFromLeaving(nullptr);
        else
            p->gotoServiceMenu(nullptr);
    }
}

void ServiceBayBoard::removeListeners() {
    if (backBtn) backBtn->removeEventListener(MouseEvent::CLICK, this, &ServiceBayBoard::onBack);
    if (auto button = assetPart("reflowBtn"))
        button->removeEventListener(MouseEvent::CLICK, this, &ServiceBayBoard::reflow);
}
