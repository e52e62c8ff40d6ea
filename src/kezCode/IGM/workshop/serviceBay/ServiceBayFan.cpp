/*
 * Cleans the fans with a spray can that the position of a sliding cover brings out or puts away.
 * handleSprayCan checks the cover on each frame and plays the matching part of the can's clip;
 * showSprayCan and hideSprayCan then arm or disarm the can. A click on the can spends a kit and
 * clears the dust, and releasing the cover shut ends the hold that its first press began.
 */
#include "IGM/workshop/serviceBay/ServiceBayFan.h"

#include "IGM/workshop/serviceBay/ServiceBayPage.h"
#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "display/Event.h"
#include "display/Stage.h"
#include "reuse/StdInvisBtn.h"

using display::MouseEvent;

ServiceBayFan::ServiceBayFan() : ServiceBayScreen(SYMBOL) {}

// Starts or stops both fans, passing over one that the asset lacks.
void ServiceBayFan::spinFans(bool spin) {
    for (const char* fan : {"fan1", "fan2"})
        if (auto f = assetPart(fan)) spin ? f->play() : f->stop();
}

void ServiceBayFan::preSetup() {
    addBadges(228, 519, 580);
    layBlocker();
    spinFans(true);
    dragBounds_ = {FB_X, FB_Y, FB_W, FB_H};
    setLeaveMessage(LEAVE_KEY);
    setupMenu();
    refreshDust();
    if (auto* p = page()) {
        // Ties slot 1 to the duster kit, which is the count that showSpray and useSprayCan read.
        p->refreshSysStatsWindowOnService();
        p->refreshCount(1, DUSTER_KIT);
    }
}

void ServiceBayFan::setupMenu() {
    addBackAndTip("serviceBayTipFan");
    backBtn->addEventListener(MouseEvent::CLICK, this, &ServiceBayFan::gotoServiceMenu);
    if (auto cover = assetPart("cover")) {
        // The position is polled on each frame because the cover moves by dragging, with no
        // handler of its own for the movement.
        cover->addEventListener(display::Event::ENTER_FRAME, this, &ServiceBayFan::handleSprayCan);
        cover->addEventListener(MouseEvent::MOUSE_DOWN, this, &ServiceBayFan::startDragCover);
    }
}

// Shows the build-up as the opacity of three dust layers: 100 makes them fully opaque and 0 makes
// them vanish.
void ServiceBayFan::refreshDust() {
    if (auto* p = page()) p->refreshSysStatsWindowOnService();
    for (const char* layer : {"fan1.fan.dust", "fan2.fan.dust", "fanCasing.dust"})
        if (auto dust = assetObject(layer)) dust->setAlpha(Kezmind::dustBuildup / 100);
}

// Holds the player from the press itself, even if the cover then hardly moves; a release at x
// below 14 lifts the hold again.
void ServiceBayFan::startDragCover(MouseEvent&) {
    auto cover = assetPart("cover");
    if (!cover) return;
    holdPlayer(true);
    cover->removeEventListener(MouseEvent::MOUSE_DOWN, this, &ServiceBayFan::startDragCover);
    if (auto s = stage()) {
        releaseStage_ = s;
        s->addEventListener(MouseEvent::MOUSE_UP, this, &ServiceBayFan::stopDragCover);
    }
    // Without height in the rectangle the cover slides sideways only, from x 10 to 210.
    cover->startDrag(false, dragBounds_);
}

// Removes the release handler from the stage it was added to, and does nothing more than clear the
// slot when no drag is pending.
void ServiceBayFan::endRelease() {
    if (auto s = releaseStage_.lock())
        s->removeEventListener(MouseEvent::MOUSE_UP, this, &ServiceBayFan::stopDragCover);
    releaseStage_.reset();
}

// Lifts the hold only if the cover is let go nearly shut: x 13 counts as shut, 14 does not. In
// either case the cover can be grabbed again.
void ServiceBayFan::stopDragCover(MouseEvent&) {
    auto cover = assetPart("cover");
    if (cover && cover->x() < SHUT_BELOW) checkIfWeCanLeave();
    endRelease();
    if (cover) {
        cover->addEventListener(MouseEvent::MOUSE_DOWN, this, &ServiceBayFan::startDragCover);
        cover->stopDrag();
    }
}

// Makes no check of its own; the caller has already tested the position of the cover.
void ServiceBayFan::checkIfWeCanLeave() {
    holdPlayer(false);
}

// The two limits lie apart so that the can does not flicker in and out around a single one. The
// can comes out above 200 and goes away below 180; with the cover at 190 it stays as it is. The
// flag is not changed here but in showSprayCan and hideSprayCan.
void ServiceBayFan::handleSprayCan(display::Event&) {
    auto cover = assetPart("cover");
    auto can = assetPart("sprayCan");
    if (!cover || !can) return;
    if (cover->x() > CAN_OUT_ABOVE && !sprayCanVisible)
        can->gotoAndPlay("showSprayCan");
    else if (cover->x() < CAN_AWAY_BELOW && sprayCanVisible)
        can->gotoAndPlay("hideSprayCan");
}

// Arms the can once it is out. Press and release only show and hide the spray, while the click
// does the cleaning.
void ServiceBayFan::showSprayCan() {
    sprayCanVisible = true;
    if (auto spray = assetPart("sprayCan.spray")) spray->setVisible(false);
    if (auto can = assetPart("sprayCan.can")) {
        StdInvisBtn::padToFingertip(*can);
        can->addEventListener(MouseEvent::MOUSE_DOWN, this, &ServiceBayFan::showSpray);
        can->addEventListener(MouseEvent::MOUSE_UP, this, &ServiceBayFan::hideSpray);
        can->addEventListener(MouseEvent::CLICK, this, &ServiceBayFan::useSprayCan);
    }
}

// Undoes showSprayCan; removeListeners calls it too, so it must also cope with a can that was
// never shown.
void ServiceBayFan::hideSprayCan() {
    if (auto can = assetPart("sprayCan.can")) {
        can->removeEventListener(MouseEvent::MOUSE_DOWN, this, &ServiceBayFan::showSpray);
        can->removeEventListener(MouseEvent::MOUSE_UP, this, &ServiceBayFan::hideSpray);
        can->removeEventListener(MouseEvent::CLICK, this, &ServiceBayFan::useSprayCan);
    }
    if (auto spray = assetPart("sprayCan.spray")) {
        spray->setVisible(false);
        spray->stop();
    }
    sprayCanVisible = false;
}

// With no kit left nothing is shown on the press, and the click that follows brings the message
// from useSprayCan.
void ServiceBayFan::showSpray(MouseEvent&) {
    auto* p = page();
    if (p && p->count1 > 0)
        if (auto spray = assetPart("sprayCan.spray")) {
            spray->setVisible(true);
            spray->play();
        }
}

void ServiceBayFan::hideSpray(MouseEvent&) {
    if (auto spray = assetPart("sprayCan.spray")) spray->setVisible(false);
}

// Spends one kit per click, whether or not dust is left.
void ServiceBayFan::useSprayCan(MouseEvent&) {
    auto* p = page();
    if (!p) return;
    if (p->count1 <= 0) {
        showMessage("serviceBayDusterEmpty");
        return;
    }
    removeKitUnit(DUSTER_KIT);
    // The bonus depends on the dust before cleaning, so the reset to 0 has to wait until after
    // this call.
    payBonusInBand(Kezmind::dustBuildup, 35, 85, KezMain::BONUS_DATABITS_FOR_DUST);
    Kezmind::dustBuildup = 0;
    p->refreshCount(1, DUSTER_KIT);
    refreshDust();
}

// The fans stop only when the player really leaves; a refused attempt leaves them turning.
void ServiceBayFan::gotoServiceMenu(MouseEvent&) {
    auto* p = page();
    if (!p) return;
    if (holdingPlayer()) {
        p->preventFromLeaving(nullptr);
        return;
    }
    spinFans(false);
    p->gotoServiceMenu(nullptr);
}

// Ends a drag in progress and disarms the can through hideSprayCan, which also resets
// sprayCanVisible.
void ServiceBayFan::removeListeners() {
    endRelease();
    if (backBtn)
        backBtn->removeEventListener(MouseEvent::CLICK, this, &ServiceBayFan::gotoServiceMenu);
    if (auto cover = assetPart("cover")) {
        cover->stopDrag();
        cover->removeEventListener(display::Event::ENTER_FRAME, this,
                                   &ServiceBayFan::handleSprayCan);
        cover->removeEventListener(MouseEvent::MOUSE_DOWN, this, &ServiceBayFan::startDragCover);
    }
    hideSprayCan();
}
