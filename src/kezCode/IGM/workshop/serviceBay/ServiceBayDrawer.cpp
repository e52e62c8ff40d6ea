/*
 * Lets the player rub corrosion off by dragging a wipe upwards. A grab starts eraseCorrosion,
 * which runs on each frame, raises the corrosion mask with the highest point reached and finishes
 * the job at WIPE_TOP. It then hands the wipe to returnWipe, which slides it to its rest and makes
 * it grabbable again. The wiping flag spans the whole job, across releases on the way, and keeps
 * the player from leaving meanwhile.
 */
#include "IGM/workshop/serviceBay/ServiceBayDrawer.h"

#include <cmath>

#include "IGM/workshop/serviceBay/ServiceBayPage.h"
#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "display/Event.h"
#include "display/Stage.h"
#include "reuse/StdInvisBtn.h"

using display::MouseEvent;

ServiceBayDrawer::ServiceBayDrawer() : ServiceBayScreen(SYMBOL) {}

std::shared_ptr<display::MovieClip> ServiceBayDrawer::drawer() const {
    return getChildByNameAs<display::MovieClip>("drawer");
}

// Looked up anew on each call and null when the drawer or the wipe is missing, so callers check
// the result before use.
std::shared_ptr<display::Sprite> ServiceBayDrawer::wipe() const {
    auto d = drawer();
    return d ? d->getChildByNameAs<display::Sprite>("wipe") : nullptr;
}

std::shared_ptr<display::DisplayObject> ServiceBayDrawer::corrosionMask() const {
    auto d = drawer();
    return d ? d->getChildByName("corrosionMask") : nullptr;
}

void ServiceBayDrawer::preSetup() {
    addBadges(228, 519, 580);
    layBlocker();
    dragBounds_ = {WB_X, WB_Y, WB_W, WB_H};
    if (auto d = drawer()) {
        d->gotoAndStop(Kezmind::currentDrawer);
        // The corrosion shows only inside the mask, so the mask's rise wipes it away.
        auto layer = d->getChildByName("drawerCorrosion");
        if (auto mask = corrosionMask(); layer && mask) layer->setMask(mask);
    }
    // eraseCorrosion places the mask relative to this height, so it has to be read before the
    // first stroke moves the mask.
    if (auto mask = corrosionMask()) startPositionForCorrosionMask = mask->y();
    highestPointReachedByWipe = startToMoveWipeAt;
    setLeaveMessage(LEAVE_KEY);
    setupMenu();
}

void ServiceBayDrawer::setupMenu() {
    addBackAndTip("serviceBayTipDrawer");
    backBtn->addEventListener(MouseEvent::CLICK, this, &ServiceBayDrawer::gotoServiceMenu);
    if (auto w = wipe()) {
        StdInvisBtn::padToFingertip(*w);
        w->addEventListener(MouseEvent::MOUSE_DOWN, this, &ServiceBayDrawer::startDragWipe);
    }
    if (auto* p = page()) {
        p->refreshSysStatsWindowOnService();
        p->refreshCount(1, WIPE_KIT);
    }
    refreshCorrosion();
}

// Picks the corrosion frame in tenths: 73 gives frame 7, while 0 to 9 fall below frame 1 and are
// raised to it.
void ServiceBayDrawer::refreshCorrosion() {
    if (auto d = drawer())
        if (auto layer = d->getChildByNameAs<display::MovieClip>("drawerCorrosion"))
            layer->gotoAndStop(
                std::max(1, static_cast<int>(std::floor(Kezmind::drawerCorrosion / 10))));
}

// Takes hold of the wipe, provided a kit is left. It serves the first grab as well as later ones
// after a release on the way up.
void ServiceBayDrawer::startDragWipe(MouseEvent&) {
    auto* p = page();
    auto w = wipe();
    if (!p || !w) return;
    if (p->count1 <= 0) {
        showMessage("servicePageNoWipes");
        return;
    }
    holdPlayer(true);
    w->removeEventListener(MouseEvent::MOUSE_DOWN, this, &ServiceBayDrawer::startDragWipe);
    // After a release part of the way up, wiping is still true and eraseCorrosion still runs, so a
    // second grab must not add it again.
    if (!wiping)
        addEventListener(display::Event::ENTER_FRAME, this, &ServiceBayDrawer::eraseCorrosion);
    if (auto s = stage()) {
        releaseStage_ = s;
        s->addEventListener(MouseEvent::MOUSE_UP, this, &ServiceBayDrawer::stopDragWipe);
    }
    // The wipe moves in a vertical line at x -3, between y -205 and 295.
    w->startDrag(false, dragBounds_);
    wiping = true;
}

void ServiceBayDrawer::endRelease() {
    if (auto s = releaseStage_.lock())
        s->removeEventListener(MouseEvent::MOUSE_UP, this, &ServiceBayDrawer::stopDragWipe);
    releaseStage_.reset();
}

// Ends the drag but not the job: the wipe stays where it was dropped, and wiping and the hold
// remain until the top is reached.
void ServiceBayDrawer::stopDragWipe(MouseEvent&) {
    endRelease();
    if (auto w = wipe()) {
        w->stopDrag();
        w->addEventListener(MouseEvent::MOUSE_DOWN, this, &ServiceBayDrawer::startDragWipe);
    }
}

// Works from the wipe's position on each frame, both during a drag and while the wipe lies dropped
// on the way.
void ServiceBayDrawer::eraseCorrosion(display::Event&) {
    auto w = wipe();
    if (!w) return;
    // Only a new highest point moves the mask, so sliding back down does not bring the corrosion
    // back. With the wipe at y 100 the mask stands 240 - 100 = 140 above its start; at y 150
    // afterwards it stays there.
    if (w->y() <= highestPointReachedByWipe) {
        highestPointReachedByWipe = w->y();
        if (auto mask = corrosionMask())
            mask->setY(startPositionForCorrosionMask -
                       (startToMoveWipeAt - highestPointReachedByWipe));
    }
    if (w->y() > WIPE_TOP) return;
    spendKit(WIPE_KIT, 1);
    // Needs the corrosion as it was, so it comes before the reset to 0.
    payBonusInBand(Kezmind::drawerCorrosion, 25, 85, KezMain::BONUS_DATABITS_FOR_CORROSION);
    Kezmind::drawerCorrosion = 0;
    if (auto* p = page()) p->refreshSysStatsWindowOnService();
    // Without this, a later release would call stopDragWipe and make the wipe grabbable while it
    // is still sliding back.
    endRelease();
    slidingBack_ = true;
    addEventListener(display::Event::ENTER_FRAME, this, &ServiceBayDrawer::returnWipe);
    removeEventListener(display::Event::ENTER_FRAME, this, &ServiceBayDrawer::eraseCorrosion);
    w->stopDrag();
    // A release before the top gave the wipe its press back; it rests first.
    w->removeEventListener(MouseEvent::MOUSE_DOWN, this, &ServiceBayDrawer::startDragWipe);
    holdPlayer(false);
    // Lets gotoServiceMenu leave again, and lets the next grab start eraseCorrosion afresh.
    wiping = false;
}

// Lowers the wipe by 10 on each frame and clamps it at its rest. From y -55 to 305 that takes 36
// frames; from -60 the 37th step would reach 310 and is set to 305. Only then does the wipe accept
// a press.
void ServiceBayDrawer::returnWipe(display::Event&) {
    auto w = wipe();
    if (!w) return;
    if (w->y() < WIPE_REST) w->setY(w->y() + SLIDE_BACK_SPEED);
    if (w->y() >= WIPE_REST) {
        w->setY(WIPE_REST);
        slidingBack_ = false;
        removeEventListener(display::Event::ENTER_FRAME, this, &ServiceBayDrawer::returnWipe);
        w->addEventListener(MouseEvent::MOUSE_DOWN, this, &ServiceBayDrawer::startDragWipe);
    }
}

// The test is on wiping, so the player may leave while the wipe is sliding back.
void ServiceBayDrawer::gotoServiceMenu(MouseEvent&) {
    if (wiping) {
        showMessage(LEAVE_KEY);
        return;
    }
    if (auto* p = page()) p->gotoServiceMenu(nullptr);
}

// Takes off both frame handlers, since the screen may close during the slide back, and ends a drag
// still in progress.
void ServiceBayDrawer::removeListeners() {
    endRelease();
    removeEventListener(display::Event::ENTER_FRAME, this, &ServiceBayDrawer::eraseCorrosion);
    removeEventListener(display::Event::ENTER_FRAME, this, &ServiceBayDrawer::returnWipe);
    if (backBtn)
        backBtn->removeEventListener(MouseEvent::CLICK, this, &ServiceBayDrawer::gotoServiceMenu);
    if (auto w = wipe()) {
        w->stopDrag();
        w->removeEventListener(MouseEvent::MOUSE_DOWN, this, &ServiceBayDrawer::startDragWipe);
    }
}
