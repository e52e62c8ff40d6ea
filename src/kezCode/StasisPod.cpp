/*
 * Runs a capsule that pauses the game while it closes, stays shut and opens again. The timeline
 * drives the sequence: playThis starts the closing, the shut frame's event adds the wake button, a
 * tap starts the opening, and the open frame's event resumes the game and removes the pod.
 * registerFrameScripts must have run before playThis, because these events come from its scripts.
 */
#include "StasisPod.h"

#include "KezMain.h"
#include "display/Event.h"
#include "display/MouseEvent.h"
#include "reuse/DIYGCClass.h"
#include "reuse/GameSymbols.h"
#include "reuse/StdInvisBtn.h"

namespace {
constexpr double BLOCKER_W = 480;
constexpr double BLOCKER_H = 800;
}  // namespace

StasisPod::StasisPod(const std::string& symbol) : MovieClip(GameSymbols::timeline(symbol)) {}

void StasisPod::registerFrameScripts() {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(SHUT_FRAME, [this] {
        stop();
        // Bubbles, so ancestors can hear it as well as the pod itself.
        display::Event shut(ENTERING_STASIS, true);
        dispatchEvent(shut);
    });
    addFrameScript(OPEN_FRAME, [this] {
        stop();
        display::Event open(REMOVE_STASIS, true);
        dispatchEvent(open);
    });
}

void StasisPod::setThisDimensions(kez::Number x, kez::Number y) {
    setX(x);
    setY(y);
}

// Only stores the numbers. addBlocker and enterStasis read them when they create their buttons, so
// call this before either; later changes do not move existing buttons.
void StasisPod::setBtnDimensions(kez::Number bX, kez::Number bY, kez::Number x, kez::Number y,
                                 kez::Number w, kez::Number h) {
    blockerX = bX;
    blockerY = bY;
    btnX = x;
    btnY = y;
    btnW = w;
    btnH = h;
}

void StasisPod::addBlocker() {
    blocker = std::make_shared<StdInvisBtn>(blockerX, blockerY, BLOCKER_W, BLOCKER_H);
    addChild(blocker);
}

void StasisPod::playThis() {
    // Listening starts before the animation, so the shut event cannot be missed.
    addEventListener(ENTERING_STASIS, this, &StasisPod::enterStasis);
    pauseGame();
    gotoAndPlay("activate");
}

void StasisPod::enterStasis(display::Event&) {
    removeEventListener(ENTERING_STASIS, this, &StasisPod::enterStasis);
    wakeBtn = std::make_shared<StdInvisBtn>(btnX, btnY, btnW, btnH);
    // Created only once the capsule is shut, and added above an earlier blocker so that it can be
    // tapped.
    addChild(wakeBtn);
    wakeBtn->addEventListener(display::MouseEvent::CLICK, this, &StasisPod::exitStasis);
}

void StasisPod::exitStasis(display::MouseEvent&) {
    // The button answers one tap: the capsule is opening from now on.
    if (wakeBtn) {
        wakeBtn->removeEventListener(display::MouseEvent::CLICK, this, &StasisPod::exitStasis);
        removeChild(wakeBtn.get());
        wakeBtn.reset();
    }
    addEventListener(REMOVE_STASIS, this, &StasisPod::removeStasisPlease);
    gotoAndPlay("deactivate");
}

void StasisPod::removeStasisPlease(display::Event&) {
    unPauseGame();
    removeEventListener(REMOVE_STASIS, this, &StasisPod::removeStasisPlease);
    DIYGCClass::properlyStopMCs(this);
    DIYGCClass::properlyRemoveMCs(this);
}

// The pause is a single flag, not a count: one unPauseGame ends it however often it was requested.
void StasisPod::pauseGame() {
    if (!KezMain::gamePaused) KezMain::gamePaused = true;
}

void StasisPod::unPauseGame() {
    if (KezMain::gamePaused) KezMain::gamePaused = false;
}
