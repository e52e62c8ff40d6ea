/*
 * Renews the thermal paste through mouse handlers that attach and detach one another, so the
 * listeners in place mark how far the player has come. stepThroughCoreAccess opens the panel and
 * wakes the latches; with both open, toggleLatch lets the cooling be dragged, and a release far
 * enough out readies the applicator. While that is dragged, spreadNewPaste watches it frame by
 * frame, spends the kit and hands the cooling to dragCoolingBack. Latches answer only while the
 * cooling is seated, and the panel shuts only when latchesOpen is back at 0.
 */
#include "IGM/workshop/serviceBay/ServiceBayCPU.h"

#include <cmath>

#include "IGM/workshop/serviceBay/ServiceBayPage.h"
#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "display/Event.h"
#include "display/Stage.h"
#include "reuse/StdInvisBtn.h"

using display::MouseEvent;

namespace {
// Frames on which setupMenu hangs stop scripts, so a door or latch that is set playing halts there
// without further help from the handlers.
constexpr int DOOR_OPEN_END = 12;
constexpr int DOOR_CLOSE_END = 23;
constexpr int LATCH_OPEN_END = 6;
}  // namespace

ServiceBayCPU::ServiceBayCPU() : ServiceBayScreen(SYMBOL) {}

void ServiceBayCPU::preSetup() {
    addBadges(228, 519, 580);
    layBlocker();
    // Both rectangles are set from the constants again because spreadNewPaste moves the top edge
    // of appBounds_ while the applicator travels.
    coolBounds_ = {CB_X, CB_Y, CB_W, CB_H};
    appBounds_ = {AB_X, AB_Y, AB_W, AB_H};
    setupMenu();
    if (auto* p = page()) {
        // Slot 1 is tied to the paste kit here; the count1 checks in stepThroughCoreAccess and
        // dragApplicator rely on that pairing.
        p->refreshSysStatsWindowOnService();
        p->refreshCount(1, PASTE_KIT);
    }
}

// Puts the parts in their starting state: panel shut, cooling showing the current heatsink and
// fan, maintenance view on frame 1 and player not held. The latches get no click listener yet, as
// that comes with the opening of the panel.
void ServiceBayCPU::setupMenu() {
    addBackAndTip("serviceBayTipCPU");
    auto asset = getChildByNameAs<display::MovieClip>("asset");
    openCoreAccess = std::make_shared<StdInvisBtn>(148, 112, 64, 51);
    // The names matter: stepThroughCoreAccess tells its controls apart by them.
    openCoreAccess->setName("openCoreAccess");
    closeCoreAccess = std::make_shared<StdInvisBtn>(-27, 112, 64, 51);
    closeCoreAccess->setName("closeCoreAccess");
    // Starts hidden and without a listener; stepThroughCoreAccess swaps visibility and listener
    // between the two buttons together, so one of them answers at a time.
    closeCoreAccess->setVisible(false);
    if (asset) {
        asset->addChild(openCoreAccess);
        asset->addChild(closeCoreAccess);
    }
    if (auto door = assetPart("door")) {
        door->stop();
        // The scripts capture the bare pointer, so they do not extend the life of the clip they
        // stop.
        door->addFrameScript(DOOR_OPEN_END, [d = door.get()] { d->stop(); });
        door->addFrameScript(DOOR_CLOSE_END, [d = door.get()] { d->stop(); });
    }
    if (auto cooling = assetPart("cooling")) cooling->gotoAndStop(Kezmind::currentHeatsink);
    if (auto fan = assetPart("cooling.fan")) fan->gotoAndStop(Kezmind::currentCPUFan);
    if (auto view = assetPart("heatSinkMaintenance")) view->gotoAndStop(1);
    holdPlayer(false);
    for (const char* latch : {"topLatch", "bottomLatch"})
        if (auto l = assetPart(latch)) {
            l->gotoAndStop(1);
            l->addFrameScript(LATCH_OPEN_END, [c = l.get()] { c->stop(); });
            // With the mouse switched off for the graphic, presses go to the latch clip around it.
            if (auto graphic = l->getChildByName("latchGraphic")) graphic->setMouseEnabled(false);
            StdInvisBtn::padToFingertip(*l);
        }
    setLeaveMessage(LEAVE_KEY);
    backBtn->addEventListener(MouseEvent::CLICK, this, &ServiceBayCPU::gotoServiceMenu);
    openCoreAccess->addEventListener(MouseEvent::CLICK, this,
                                     &ServiceBayCPU::stepThroughCoreAccess);
}

// Flips one latch and keeps the latchesOpen count in step with its flag; open must be the flag
// that belongs to latch, and latch must not be null. The cooling can be grabbed only from a count
// of 2: opening the top latch gives 1 and changes nothing, opening the bottom one gives 2 and adds
// dragCooling, and closing either drops the count to 1 and takes the listener off again.
void ServiceBayCPU::toggleLatch(const std::shared_ptr<display::MovieClip>& latch, bool& open) {
    auto cooling = assetPart("cooling");
    if (!open) {
        // Opening plays from frame 2 up to the stop script at LATCH_OPEN_END, while closing jumps
        // straight back to frame 1.
        latch->gotoAndPlay(2);
        open = true;
        ++latchesOpen;
        if (latchesOpen == 2 && cooling)
            cooling->addEventListener(MouseEvent::MOUSE_DOWN, this, &ServiceBayCPU::dragCooling);
    } else {
        latch->gotoAndStop(1);
        open = false;
        --latchesOpen;
        if (cooling)
            cooling->removeEventListener(MouseEvent::MOUSE_DOWN, this, &ServiceBayCPU::dragCooling);
    }
}

// Serves both panel buttons and both latches, choosing the step by the name of the control
// clicked. A refused step shows its message and returns before anything has changed, so the player
// can simply try again.
void ServiceBayCPU::stepThroughCoreAccess(MouseEvent& click) {
    auto control = click.currentTargetAs<display::DisplayObject>();
    auto* p = page();
    if (!control || !p) return;
    const std::string name = control->name();
    if (name == "openCoreAccess") {
        // Without a kit the panel stays shut, so the player is not held in a job that could not be
        // finished.
        if (p->count1 <= 0) {
            showMessage("serviceBayCPUNeedPaste1");
            return;
        }
        // From here gotoServiceMenu refuses to leave, until the closing branch lifts the hold.
        holdPlayer(true);
        if (auto door = assetPart("door")) door->gotoAndPlay("open");
        openCoreAccess->setVisible(false);
        openCoreAccess->removeEventListener(MouseEvent::CLICK, this,
                                            &ServiceBayCPU::stepThroughCoreAccess);
        closeCoreAccess->setVisible(true);
        closeCoreAccess->addEventListener(MouseEvent::CLICK, this,
                                          &ServiceBayCPU::stepThroughCoreAccess);
        addLatchListeners();
    } else if (name == "closeCoreAccess") {
        // An open latch blocks the closing, and with it the end of the hold. As latches answer
        // only while the cooling is seated, a count of 0 also means the cooling is back in place.
        if (latchesOpen != 0) {
            showMessage("servicePageCPUCloseBothLatchesFirst");
            return;
        }
        holdPlayer(false);
        if (auto door = assetPart("door")) door->gotoAndPlay("close");
        openCoreAccess->setVisible(true);
        openCoreAccess->addEventListener(MouseEvent::CLICK, this,
                                         &ServiceBayCPU::stepThroughCoreAccess);
        closeCoreAccess->setVisible(false);
        closeCoreAccess->removeEventListener(MouseEvent::CLICK, this,
                                             &ServiceBayCPU::stepThroughCoreAccess);
        // Shut, the latches answer no more until the panel opens again.
        removeLatchListeners();
    } else if (coolingSeated) {
        // The clip and its own flag go in together. With the cooling off its seat this branch is
        // not reached, so a latch cannot be clipped over an empty place.
        if (name == "topLatch") toggleLatch(assetPart("topLatch"), topLatchOpen);
        if (name == "bottomLatch") toggleLatch(assetPart("bottomLatch"), bottomLatchOpen);
    }
}

// Called when the panel opens and each time the cooling is seated again, so that the latches
// listen only while both conditions hold.
void ServiceBayCPU::addLatchListeners() {
    for (const char* latch : {"topLatch", "bottomLatch"})
        if (auto l = assetPart(latch))
            l->addEventListener(MouseEvent::CLICK, this, &ServiceBayCPU::stepThroughCoreAccess);
}

// Counterpart of addLatchListeners, used when the panel shuts, when the cooling is first pulled
// and at the final clean-up.
void ServiceBayCPU::removeLatchListeners() {
    for (const char* latch : {"topLatch", "bottomLatch"})
        if (auto l = assetPart(latch))
            l->removeEventListener(MouseEvent::CLICK, this, &ServiceBayCPU::stepThroughCoreAccess);
}

// Waits for the mouse button to come up anywhere on the stage, since the pointer may have left the
// dragged clip when its movement is limited by a rectangle. There is one slot for a release
// handler, so an earlier one is taken off before the new one is recorded; overwriting it first
// would lose the pointer needed to remove it.
void ServiceBayCPU::listenForRelease(void (ServiceBayCPU::*handler)(MouseEvent&)) {
    endRelease();
    if (auto s = stage()) {
        releaseStage_ = s;
        releaseHandler_ = handler;
        s->addEventListener(MouseEvent::MOUSE_UP, this, handler);
    }
}

// Uses the remembered stage instead of stage(), so the listener comes off the object it was put
// on. Calling it with nothing pending, or after that stage has gone, only clears the slot.
void ServiceBayCPU::endRelease() {
    if (auto s = releaseStage_.lock(); s && releaseHandler_)
        s->removeEventListener(MouseEvent::MOUSE_UP, this, releaseHandler_);
    releaseStage_.reset();
    releaseHandler_ = nullptr;
}

// Begins pulling the cooling off. The latches fall silent first and coolingSeated drops, and both
// return only when a release finds the cooling back on its seat.
void ServiceBayCPU::dragCooling(MouseEvent&) {
    auto cooling = assetPart("cooling");
    if (!cooling) return;
    removeLatchListeners();
    coolingSeated = false;
    cooling->removeEventListener(MouseEvent::MOUSE_DOWN, this, &ServiceBayCPU::dragCooling);
    listenForRelease(&ServiceBayCPU::stopDragCooling);
    // The rectangle has no height, so the cooling slides sideways only, from x 74 to 119 at y 67.
    cooling->startDrag(false, coolBounds_);
}

// Judges the pull by where the cooling is let go. At x 110 it is past 104 and the maintenance view
// opens; at 75 it is within 76 and counts as seated; at 90 neither holds, so it stays there with
// the latches silent and can be grabbed again.
void ServiceBayCPU::stopDragCooling(MouseEvent&) {
    auto cooling = assetPart("cooling");
    if (!cooling) return;
    if (cooling->x() > PULLED_OFF_ABOVE) {
        if (auto view = assetPart("heatSinkMaintenance"))
            view->gotoAndStop(Kezmind::currentHeatsink);
        // The frame shows the quality in tenths: 47 gives frame 4, and 8 gives 0, which is raised
        // to frame 1.
        if (auto paste = assetPart("heatSinkMaintenance.hSinkAnim.hSink.tPaste"))
            paste->gotoAndStop(
                std::max(1, static_cast<int>(std::floor(Kezmind::thermalPasteQuality / 10))));
        if (auto anim = assetPart("heatSinkMaintenance.hSinkAnim")) anim->play();
        if (auto applicator = assetPart("heatSinkMaintenance.hSinkAnim.applicator"))
            applicator->addEventListener(MouseEvent::MOUSE_DOWN, this,
                                         &ServiceBayCPU::dragApplicator);
    }
    // Seated again without new paste: the view goes back to frame 1 and the latches answer, so the
    // player may give up and close the panel.
    if (cooling->x() <= SEATED_AT_MOST) {
        coolingSeated = true;
        if (auto view = assetPart("heatSinkMaintenance")) view->gotoAndStop(1);
        addLatchListeners();
    }
    cooling->stopDrag();
    endRelease();
    cooling->addEventListener(MouseEvent::MOUSE_DOWN, this, &ServiceBayCPU::dragCooling);
}

// Starts a stroke with the applicator. Its press listener comes off for the length of the drag and
// is put back by stopDragApplicator or, once the paste is renewed, by spreadNewPaste.
void ServiceBayCPU::dragApplicator(MouseEvent&) {
    auto* p = page();
    auto applicator = assetPart("heatSinkMaintenance.hSinkAnim.applicator");
    if (!p || !applicator) return;
    // The kit is checked before hasBeenSpread, so after the last kit is used a further grab
    // reports missing paste and not a finished job.
    if (p->count1 <= 0) {
        showMessage("serviceBayCPUNeedPaste2");
        return;
    }
    if (hasBeenSpread) {
        showMessage("serviceBayCPUAlreadyDone");
        return;
    }
    applicator->removeEventListener(MouseEvent::MOUSE_DOWN, this, &ServiceBayCPU::dragApplicator);
    listenForRelease(&ServiceBayCPU::stopDragApplicator);
    // At first the rectangle runs from y -161 to 151 with no width, so the stroke is vertical and
    // can pass RENEWED_BELOW at 143 before it meets the bottom edge.
    applicator->startDrag(false, appBounds_);
    addEventListener(display::Event::ENTER_FRAME, this, &ServiceBayCPU::spreadNewPaste);
    if (auto s = stage())
        s->addEventListener(MouseEvent::CLICK, this, &ServiceBayCPU::sortSinkDraggers);
}

// Runs once, on the first stage click after the applicator was grabbed, and takes the cooling's
// dragCooling press away. With the paste half spread the cooling therefore cannot be slid back;
// spreadNewPaste makes it movable again through dragCoolingBack.
void ServiceBayCPU::sortSinkDraggers(MouseEvent&) {
    if (auto s = stage())
        s->removeEventListener(MouseEvent::CLICK, this, &ServiceBayCPU::sortSinkDraggers);
    if (auto cooling = assetPart("cooling"))
        cooling->removeEventListener(MouseEvent::MOUSE_DOWN, this, &ServiceBayCPU::dragCooling);
}

// Follows the applicator on each frame, also between two strokes, because a release before the end
// leaves this listener on.
void ServiceBayCPU::spreadNewPaste(display::Event&) {
    auto applicator = assetPart("heatSinkMaintenance.hSinkAnim.applicator");
    if (!applicator) return;
    // A later grab keeps the rectangle it starts with: it can never lift the applicator back.
    appBounds_.y = applicator->y();
    // The mask keeps a fixed distance above the applicator: with a mask height of 135 it sits 100
    // higher, as 135 / 1.35 is 100.
    if (auto mask = assetObject("heatSinkMaintenance.hSinkAnim.hSink.tPasteMask"))
        mask->setY(applicator->y() - mask->height() / 1.35);
    // Everything below runs once per renewal, as the frame listener is removed as soon as the
    // applicator has passed 143.
    if (!(applicator->y() > RENEWED_BELOW)) return;
    // Drops the pending stopDragApplicator, so letting the button go after the paste is renewed
    // has no further effect on the applicator.
    endRelease();
    removeEventListener(display::Event::ENTER_FRAME, this, &ServiceBayCPU::spreadNewPaste);
    applicator->stopDrag();
    applicator->play();
    hasBeenSpread = true;
    // A later grab answers that the paste is already new (or that no kit is left).
    applicator->addEventListener(MouseEvent::MOUSE_DOWN, this, &ServiceBayCPU::dragApplicator);
    if (auto cooling = assetPart("cooling")) {
        // The swap changes what a release means: stopDragCoolingBack looks only for the seat and
        // does not set up the maintenance view again.
        cooling->removeEventListener(MouseEvent::MOUSE_DOWN, this, &ServiceBayCPU::dragCooling);
        cooling->addEventListener(MouseEvent::MOUSE_DOWN, this, &ServiceBayCPU::dragCoolingBack);
    }
    spendKit(PASTE_KIT, 1);
    // The bonus call needs the old quality, to be held against 15 and 65, so it must come before
    // the value is set to 100.
    payBonusInBand(Kezmind::thermalPasteQuality, 15, 65, KezMain::BONUS_DATABITS_FOR_TP);
    Kezmind::thermalPasteQuality = 100;
    if (auto* p = page()) p->refreshSysStatsWindowOnService();
}

// Ends a stroke that stopped short of 143, leaving the applicator where it is and ready for
// another grab. Past 143 it does nothing, and spreadNewPaste ends the drag on its next frame.
void ServiceBayCPU::stopDragApplicator(MouseEvent&) {
    auto applicator = assetPart("heatSinkMaintenance.hSinkAnim.applicator");
    if (!applicator || !(applicator->y() < RENEWED_BELOW)) return;
    applicator->stopDrag();
    endRelease();
    applicator->addEventListener(MouseEvent::MOUSE_DOWN, this, &ServiceBayCPU::dragApplicator);
}

// Begins the way back after the paste is renewed. The latches need no silencing here, since
// dragCooling already did that and they stay silent until the cooling is seated.
void ServiceBayCPU::dragCoolingBack(MouseEvent&) {
    auto cooling = assetPart("cooling");
    if (!cooling) return;
    coolingSeated = false;
    cooling->removeEventListener(MouseEvent::MOUSE_DOWN, this, &ServiceBayCPU::dragCoolingBack);
    listenForRelease(&ServiceBayCPU::stopDragCoolingBack);
    cooling->startDrag(false, coolBounds_);
}

void ServiceBayCPU::stopDragCoolingBack(MouseEvent&) {
    auto cooling = assetPart("cooling");
    if (!cooling) return;
    cooling->stopDrag();
    endRelease();
    // On the seat the cooling gets no press listener back: it rests until a latch has been closed
    // and both are open again. Dropped at x above 76, it keeps its place and can be grabbed once
    // more.
    if (cooling->x() <= SEATED_AT_MOST) {
        addLatchListeners();
        coolingSeated = true;
        if (auto view = assetPart("heatSinkMaintenance")) view->gotoAndStop(1);
    } else {
        cooling->addEventListener(MouseEvent::MOUSE_DOWN, this, &ServiceBayCPU::dragCoolingBack);
    }
}

// While the player is held, the click goes to the page's own refusal instead of the menu.
void ServiceBayCPU::gotoServiceMenu(MouseEvent&) {
    auto* p = page();
    if (!p) return;
    if (holdingPlayer())
        p->preventFromLeaving(nullptr);
    else
        p->gotoServiceMenu(nullptr);
}

// Can run at whatever step the player has reached, so it takes off listeners that may not be
// attached just then, including both press handlers of the cooling.
void ServiceBayCPU::removeListeners() {
    endRelease();
    removeEventListener(display::Event::ENTER_FRAME, this, &ServiceBayCPU::spreadNewPaste);
    if (auto s = stage())
        s->removeEventListener(MouseEvent::CLICK, this, &ServiceBayCPU::sortSinkDraggers);
    if (backBtn)
        backBtn->removeEventListener(MouseEvent::CLICK, this, &ServiceBayCPU::gotoServiceMenu);
    // The buttons are made in setupMenu and are still null if that has not run.
    for (const auto& b : {openCoreAccess, closeCoreAccess})
        if (b)
            b->removeEventListener(MouseEvent::CLICK, this, &ServiceBayCPU::stepThroughCoreAccess);
    removeLatchListeners();
    if (auto cooling = assetPart("cooling")) {
        cooling->stopDrag();
        cooling->removeEventListener(MouseEvent::MOUSE_DOWN, this, &ServiceBayCPU::dragCooling);
        cooling->removeEventListener(MouseEvent::MOUSE_DOWN, this, &ServiceBayCPU::dragCoolingBack);
    }
}
