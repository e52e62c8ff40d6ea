/*
 * Two drivers run the fish: a timer flicks the tail and lifts the pet's mood, and a frame listener
 * swims it from side to side. Both start when the fish reaches the stage, and curentTailFlickDelay
 * picks the timer delay and the swim speed together. After a set number of flicks animateTail
 * changes that index and replaces the timer. Leaving the stage, a pet without charge or a call to
 * removeThisPlease ends both drivers.
 */
#include "funStuff/toys/BobayBish.h"

#include <cmath>

#include "BaseBrain.h"
#include "GameSeams.h"
#include "Miv.h"
#include "appMenus/PetHost.h"
#include "controllers/Kezmind.h"
#include "reuse/DIYGCClass.h"
#include "reuse/GameRandom.h"
#include "reuse/GameSymbols.h"

BobayBish::BobayBish() : MovieClip(GameSymbols::timeline("BobayBish")) {
    stop();
    setName("BobayBish");
    if (auto body = getChildByNameAs<display::MovieClip>("innerFish"))
        if (auto tail = body->getChildByNameAs<display::MovieClip>("tail")) tail->gotoAndStop(1);
    addEventListener(display::Event::ADDED_TO_STAGE, this, &BobayBish::init);
    addEventListener(display::Event::REMOVED_FROM_STAGE, this, &BobayBish::leftStage);
}

void BobayBish::leftStage(display::Event& event) {
    // Taken away with the play screen: no tick may act on a screen that is gone.
    if (event.target().get() != this) return;
    if (tailTimer) tailTimer->stop();
    // Comes before the reset, because removeListeners reaches the timer's listener through
    // tailTimer.
    removeListeners();
    tailTimer.reset();
}

BobayBish::~BobayBish() {
    if (tailTimer) tailTimer->stop();
}

void BobayBish::init(display::Event&) {
    // The start position and the first timer are set once; adding the fish to a stage again does
    // not run this a second time.
    removeEventListener(display::Event::ADDED_TO_STAGE, this, &BobayBish::init);
    setX(500);
    setY(500);
    startANewTailTimer();
}

void BobayBish::startANewTailTimer() {
    // The index must be valid in both tailFlickDelayVariants and swimSpeeds. It starts at 1, so
    // the first spell has a flick every 200 ms and 4 units of swimming per frame.
    tailFlickDelay = tailFlickDelayVariants[curentTailFlickDelay];
    tailTimer = std::make_shared<display::Timer>(tailFlickDelay, 0);
    tailTimer->addEventListener(display::TimerEvent::TIMER, this, &BobayBish::animateTail);
    addEventListener(display::Event::ENTER_FRAME, this, &BobayBish::swim);
    tailTimer->start();
}

void BobayBish::animateTail(display::TimerEvent&) {
    if (!Kezmind::MIVisCharged()) {
        removeThisPlease();
        // tailTimer is null after the removal, so nothing below may run.
        return;
    }
    if (auto body = getChildByNameAs<display::MovieClip>("innerFish"))
        if (auto tail = body->getChildByNameAs<display::MovieClip>("tail"))
            tail->gotoAndStop(tailPosition);
    tailPosition = tailPosition == 1 ? 2 : 1;
    // The tick that finds the counter at 30 is a flick too, so a spell lasts 31 flicks: about 6.2
    // s at 200 ms, then 24.8 s at 800 ms.
    if (tailFlickCounter < maxNumberOfTailFlicks) {
        ++tailFlickCounter;
    } else {
        tailTimer->stop();
        curentTailFlickDelay = curentTailFlickDelay == 0 ? 1 : 0;
        // The old timer must lose its listener while tailTimer still points to it;
        // startANewTailTimer overwrites that pointer and registers swim again.
        removeListeners();
        startANewTailTimer();
        tailFlickCounter = 0;
    }
    effectMIV();
}

void BobayBish::swim(display::Event&) {
    swimSpeed = swimSpeeds[curentTailFlickDelay];
    if (xTarget == 0) {
        setScaleX(1);
        // From 500 at 4 units a frame the left end, -200, is reached after 175 frames. The next
        // frame only turns the fish and draws a new pass, and the mirroring follows one frame
        // later.
        if (x() > xTargets[0]) {
            setX(x() - swimSpeed);
        } else {
            xTarget = 1;
            newPass();
        }
    } else {
        setScaleX(-1);
        if (x() < xTargets[1]) {
            setX(x() + swimSpeed);
        } else {
            xTarget = 0;
            newPass();
        }
    }
}

void BobayBish::newPass() {
    double size = GameSeams::toyRandom();
    // Draws below 0.365 all give the smallest fish. The size goes on innerFish because swim sets
    // the outer clip's x scale to 1 or -1 for the direction.
    if (size < 0.365) size = 0.365;
    if (auto body = getChildByName("innerFish")) {
        body->setScaleX(size);
        body->setScaleY(size);
    }
    // A draw of 0.5 gives 10 + 710 * 0.5 = 365.
    setY(kez::roundHalfUp(MIN_SWIM_HEIGHT +
                          (MAX_SWIM_HEIGHT - MIN_SWIM_HEIGHT) * GameSeams::toyRandom()));
}

void BobayBish::effectMIV() {
    // The pet's mood, through the play screen that holds the toy layer.
    auto layer = parent();
    // The fish's parent is the toy layer and the layer's parent the screen. The pet comes from the
    // screen as a PetHost, or else from its child "miv"; without either the flick has no effect on
    // mood.
    auto screen = layer ? layer->parent() : nullptr;
    if (!screen) return;
    std::shared_ptr<Kezmind> kez;
    if (auto host = std::dynamic_pointer_cast<PetHost>(screen)) kez = host->petSimulation();
    if (!kez)
        if (auto miv = screen->getChildByNameAs<Miv>("miv")) kez = miv->Kez;
    if (!kez || !kez->baseBrain) return;
    kez->baseBrain->setStat("entertainment", MOOD_PER_FLICK);
    kez->baseBrain->setStat("happiness", MOOD_PER_FLICK);
}

void BobayBish::removeListeners() {
    if (tailTimer)
        tailTimer->removeEventListener(display::TimerEvent::TIMER, this, &BobayBish::animateTail);
    removeEventListener(display::Event::ENTER_FRAME, this, &BobayBish::swim);
    removeEventListener(display::Event::ADDED_TO_STAGE, this, &BobayBish::init);
}

void BobayBish::removeThisPlease() {
    if (tailTimer) tailTimer->stop();
    removeListeners();
    // leftStage and the destructor check for a null timer, so either may still run after this.
    tailTimer.reset();
    DIYGCClass::properlyStopMCs(this);
    DIYGCClass::stopRemoveNull(this);
}
