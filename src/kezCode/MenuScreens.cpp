/*
 * Runs the opening screen as a four-frame timeline: taps lead through the first pages, a choice of
 * three buttons sets KezMain::duruSelection, and the last page has the player open an incubator by
 * hand. Frame scripts do the page set-up, so moving the playhead is what triggers it. The opening
 * is a chain in which each step arms the next: two taps, the strip animation, then drags of the
 * latch, the lid and the bottom. The drags share dragRect, and phase flags keep the lid and bottom
 * steps from ending twice. After the congratulation has played, a StartCard goes to the parent and
 * the screen removes itself.
 */
#include "MenuScreens.h"

#include <cmath>
#include <optional>
#include <sstream>

#include "AllGameText.h"
#include "KezMain.h"
#include "Miv.h"
#include "StartCard.h"
#include "controllers/SFXController.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "display/Timer.h"
#include "display/TimerEvent.h"
#include "reuse/DIYGCClass.h"
#include "reuse/GameRandom.h"
#include "reuse/GameSymbols.h"
#include "reuse/StdFaderIn.h"
#include "reuse/StdFaderOut.h"
#include "reuse/StdInvisBtn.h"

namespace {
// Walks a dotted path one child name at a time, so "backgroundMC.sparkle" looks up backgroundMC
// here and then sparkle inside it. A missing name, or a middle part that is not a container, gives
// null, as does an empty path. Callers test the result, so artwork lacking a part skips that
// effect instead of crashing.
std::shared_ptr<display::DisplayObject> childAt(const display::DisplayObjectContainer* from,
                                                const std::string& dotted) {
    std::shared_ptr<display::DisplayObject> at;
    const display::DisplayObjectContainer* in = from;
    std::stringstream names(dotted);
    std::string name;
    while (std::getline(names, name, '.')) {
        if (!in) return nullptr;
        at = in->getChildByName(name);
        in = dynamic_cast<const display::DisplayObjectContainer*>(at.get());
    }
    return at;
}
}  // namespace

// Hooks pageFrame to frames 1 to 4 and starts what runs behind the first pages: the sparkle timer
// and the bubble drift. Both go on until duruSelect stops them.
MenuScreens::MenuScreens(bool gameOverArg)
    : MovieClip(GameSymbols::timeline("MenuScreens")), gameOver(gameOverArg) {
    for (int f = 1; f <= 4; ++f) addFrameScript(f, [this, f] { pageFrame(f); });

    // Page 1: a tap anywhere moves on.
    nextBtn = std::make_shared<StdInvisBtn>(0, 0, 480, 800);
    nextBtn->setName("nextBtn");
    nextBtn->addEventListener(display::MouseEvent::CLICK, this, &MenuScreens::navigateMenuForward);
    addChild(nextBtn);
    setText("page1DetailsTF", "startMenu_page1Details");
    setText("clickTapTF", "clickTap");

    // The full height is read once here because moveSparkle keeps resizing the clip; measuring it
    // later would make each random size a fraction of the last one, and the sparkle would shrink
    // away.
    if (auto sparkle = part("backgroundMC.sparkle")) sparkleFullSize_ = sparkle->height();
    sparkleTimer_ = std::make_shared<display::Timer>(SPARKLE_MS, 0);
    sparkleTimer_->addEventListener(display::TimerEvent::TIMER, this, &MenuScreens::moveSparkle);
    sparkleTimer_->start();
    addEventListener(display::Event::ENTER_FRAME, this, &MenuScreens::driftBubbles);
    addChild(std::make_shared<StdFaderIn>());
}

// duruSelect stops and drops the timer itself, so the pointer is null here if a choice was made;
// otherwise the timer must be stopped before the screen it calls back into is gone.
MenuScreens::~MenuScreens() {
    if (sparkleTimer_) sparkleTimer_->stop();
}

// Gives null both when the path leads nowhere and when the object found is not a MovieClip. Use
// childAt for parts that need only a position or visibility, such as masks.
std::shared_ptr<display::MovieClip> MenuScreens::part(const std::string& dottedPath) const {
    return std::dynamic_pointer_cast<display::MovieClip>(childAt(this, dottedPath));
}

void MenuScreens::setText(const std::string& path, const std::string& key) {
    if (auto tf = std::dynamic_pointer_cast<display::TextField>(childAt(this, path)))
        tf->setHtmlText(AllGameText::textOrEmpty(key));
}

void MenuScreens::playSFX(const std::string& name) {
    SFXController::playSFX(name);
}

// Frame 4 is reached through gotoNextFrame, after the choice is stored, because setupDuruFunctions
// reads the selection to pick the heart.
void MenuScreens::pageFrame(int frame) {
    // Every page waits until the code moves on.
    stop();
    if (frame == 2 || frame == 3) checkFrameStuff();
    if (frame == 4) setupDuruFunctions();
}

void MenuScreens::navigateMenuForward(display::MouseEvent&) {
    nextFrame();
}

// Jumps the sparkle to a random whole-pixel spot in the 480 by 800 area and gives it one random
// size for both sides, so it stays square. A fraction of 0.5 gives x 240, or half the full size.
void MenuScreens::moveSparkle(display::TimerEvent&) {
    auto sparkle = part("backgroundMC.sparkle");
    if (!sparkle) return;
    sparkle->setX(std::floor(GameRandom::fraction() * 480));
    sparkle->setY(std::floor(GameRandom::fraction() * 800));
    const double size = sparkleFullSize_ * GameRandom::fraction();
    sparkle->setWidth(size);
    sparkle->setHeight(size);
    sparkle->play();
}

// Moves the layers by fixed steps per frame, so their speed follows the frame rate. The first two
// slide left and jump back 500 pixels on reaching -632, the second three times as fast as the
// first. The third climbs diagonally from (-900, 1100) until y is 478 or less, and the fourth
// slides right from -536 to about 3.
void MenuScreens::driftBubbles(display::Event&) {
    if (auto b = childAt(this, "backgroundMC.bubbles1"))
        b->setX(b->x() > -632 ? b->x() - 0.1 : -132);
    if (auto b = childAt(this, "backgroundMC.bubbles2"))
        b->setX(b->x() > -632 ? b->x() - 0.3 : -132);
    if (auto b = childAt(this, "backgroundMC.bubbles3")) {
        if (b->y() > 478) {
            b->setY(b->y() - 0.1);
            b->setX(b->x() + 0.1);
        } else {
            b->setX(-900);
            b->setY(1100);
        }
    }
    if (auto b = childAt(this, "backgroundMC.bubbles4")) b->setX(b->x() < 3 ? b->x() + 0.2 : -536);
}

// The branch is chosen by currentPageNumber, not by the frame. Starting from 2, the first call
// sets up page 2 and leaves 3, the next sets up page 3 and leaves 4. At 4 neither branch matches,
// so the choice buttons are not built twice.
void MenuScreens::checkFrameStuff() {
    if (currentPageNumber == 2) {
        // The full-screen button of page 1 shrinks to a corner here, so from now on only a tap in
        // that 150 by 80 area moves on.
        nextBtn->setX(320);
        nextBtn->setY(720);
        nextBtn->setWidth(150);
        nextBtn->setHeight(80);
        currentPageNumber = 3;
        setText("startMenu_welcomeHeaderTF", "startMenu_welcomeHeader");
        setText("startMenu_page2Details1TF", "startMenu_page2Details1");
        setText("startMenu_page2Details2TF", "startMenu_page2Details2");
        setText("startMenu_page2Details3TF", "startMenu_page2Details3");
        setText("startMenu_nextBtnTF", "startMenu_nextBtn");
    } else if (currentPageNumber == 3) {
        duru1Btn = std::make_shared<StdInvisBtn>(60, 480, 100, 220);
        duru2Btn = std::make_shared<StdInvisBtn>(190, 480, 100, 220);
        duru3Btn = std::make_shared<StdInvisBtn>(320, 480, 100, 220);
        duru1Btn->setName("duru1Btn");
        duru2Btn->setName("duru2Btn");
        duru3Btn->setName("duru3Btn");
        setText("startMenu_pickOneHeaderTF", "startMenu_pickOneHeader");
        setText("startMenu_page3Details1TF", "startMenu_page3Details1");
        setText("startMenu_page3Details2TF", "startMenu_page3Details2");
        // The forward button goes before the choice buttons appear, so page 3 can be left only by
        // choosing.
        nextBtn->removeEventListener(display::MouseEvent::CLICK, this,
                                     &MenuScreens::navigateMenuForward);
        DIYGCClass::properlyStopMCs(nextBtn.get());
        DIYGCClass::properlyRemoveMCs(nextBtn.get());
        // The flag is cleared both here and in KezMain, and only once the player has got as far as
        // the choice page.
        if (gameOver) {
            gameOver = false;
            KezMain::gameOver = false;
        }
        currentPageNumber = 4;
        for (const auto& b : {duru1Btn, duru2Btn, duru3Btn}) {
            addChild(b);
            b->addEventListener(display::MouseEvent::CLICK, this, &MenuScreens::duruSelect);
        }
    }
}

// Takes one choice and tears down the first pages before fading out. The reset button pointers
// double as the sign that a choice was made, so a second call returns at once.
void MenuScreens::duruSelect(display::MouseEvent& e) {
    if (!duru1Btn) return;
    auto target = e.currentTargetAs<StdInvisBtn>();
    // All three buttons stop listening first, so a second tap during the fade cannot change the
    // selection.
    for (const auto& b : {duru1Btn, duru2Btn, duru3Btn})
        b->removeEventListener(display::MouseEvent::CLICK, this, &MenuScreens::duruSelect);
    sparkleTimer_->removeEventListener(display::TimerEvent::TIMER, this, &MenuScreens::moveSparkle);
    removeEventListener(display::Event::ENTER_FRAME, this, &MenuScreens::driftBubbles);
    // Stores 1, 2 or 3 from left to right; a target that is neither of the first two counts as 3.
    // The comparison needs the button pointers, so it must come before they are reset.
    KezMain::duruSelection = target == duru1Btn ? 1 : target == duru2Btn ? 2 : 3;
    for (const auto& b : {duru1Btn, duru2Btn, duru3Btn})
        if (auto* p = b->parentRaw()) p->removeChild(b);
    duru1Btn.reset();
    duru2Btn.reset();
    duru3Btn.reset();
    sparkleTimer_->stop();
    sparkleTimer_.reset();
    // The listener is in place before the fader is added, so its NEXT_FRAME event cannot be
    // missed. The page changes in the handler, not here.
    addEventListener(StdFaderOut::NEXT_FRAME, this, &MenuScreens::gotoNextFrame);
    addChild(std::make_shared<StdFaderOut>(true));
}

void MenuScreens::gotoNextFrame(display::Event&) {
    removeEventListener(StdFaderOut::NEXT_FRAME, this, &MenuScreens::gotoNextFrame);
    gotoAndStop(4);
    addChild(std::make_shared<StdFaderIn>());
}

// Prepares the incubator clips at rest and hangs the later steps on their frame scripts: the end
// of tearStrip unlocks the latch, and the end of congratsText brings the start card. Changing
// either clip's length means changing its done-frame constant too.
void MenuScreens::setupDuruFunctions() {
    // A selection of 0 means no choice, and the heart keeps the frame it has; 1 to 3 are used
    // directly as its frame number.
    if (KezMain::duruSelection != 0)
        if (auto heart = part("yourDuru.duruTop.activator.heartBeat.heart"))
            heart->gotoAndStop(KezMain::duruSelection);
    // The three clips of the page rest on frame 1 until the screen plays them.
    if (auto beat = part("yourDuru.duruTop.activator.heartBeat")) {
        // The scripts capture raw pointers because each is held by the clip it names. A shared
        // pointer stored there would make the clip own itself and never be freed.
        beat->addFrameScript(1, [b = beat.get()] { b->stop(); });
        beat->addFrameScript(HEART_BEAT_A, [this] { playSFX("heartBeat"); });
        // The second beat jumps back to frame 2, not 1, since the script on frame 1 would stop the
        // loop.
        beat->addFrameScript(HEART_BEAT_B, [this, b = beat.get()] {
            playSFX("heartBeat");
            b->gotoAndPlay(2);
        });
        beat->gotoAndStop(1);
    }
    if (auto strip = part("yourDuru.duruTop.tearStrip")) {
        strip->addFrameScript(1, [s = strip.get()] { s->stop(); });
        strip->addFrameScript(STRIP_DONE_FRAME, [this, s = strip.get()] {
            s->stop();
            unlockBottomLatch();
        });
        strip->gotoAndStop(1);
    }
    if (auto congrats = part("congratsText")) {
        // Words over the incubator, not a lid: presses go through to the shell.
        congrats->setMouseEnabled(false);
        congrats->setMouseChildren(false);
        congrats->addFrameScript(1, [c = congrats.get()] { c->stop(); });
        congrats->addFrameScript(CONGRATS_DONE_FRAME, [this, c = congrats.get()] {
            c->stop();
            // endBottom sets done_ before it plays this clip, so the flag is already up when the
            // last frame arrives. addStartCard checks done_ again and clears it.
            if (bottomPhase_ || done_) addStartCard();
        });
        congrats->gotoAndStop(1);
    }
    for (const char* still :
         {"yourDuru.duruTop", "yourDuru.duruBottom", "yourDuru.duruBottom.releaseButton"})
        if (auto clip = part(still)) {
            // The latch and the bottom play their own animation once and rest at its end.
            clip->addFrameScript(clip->totalFrames(), [c = clip.get()] { c->stop(); });
            clip->gotoAndStop(1);
        }

    stepBtn = std::make_shared<StdInvisBtn>(270, 195, 80, 80);
    stepBtn->setName("stepBtn");
    stepBtn->addEventListener(display::MouseEvent::CLICK, this, &MenuScreens::openUpDuru);
    addChild(stepBtn);
    setText("congratsText.textMC.congratsTF", "startMenu_congrats");
    setText("congratsText.textMC.worthyTF", "startMenu_worthy");
    addHuskMIV();
}

// Puts the husk into the incubator's holder, clipped by mivMask, which alignMivMask later moves as
// the bottom comes away. Without a holder the husk is added straight to the screen, unmasked.
void MenuScreens::addHuskMIV() {
    auto holder = std::dynamic_pointer_cast<display::DisplayObjectContainer>(
        childAt(this, "yourDuru.holderMIV"));
    huskMIV = std::make_shared<Miv>("", 0, 0, std::nullopt, true);
    if (holder) {
        // The husk lies inside the incubator: presses go to the shell around it.
        holder->setMouseEnabled(false);
        holder->setMouseChildren(false);
        holder->addChild(huskMIV);
        if (auto mask = childAt(this, "yourDuru.mivMask")) holder->setMask(mask);
    } else {
        addChild(huskMIV);
    }
    huskMIV->activateHusk();
}

// Serves both taps with one button. The first starts the heartbeat and moves the button to its
// second place; the second plays the strip and removes the button. Nothing else is armed here: the
// next step waits for the strip to reach STRIP_DONE_FRAME.
void MenuScreens::openUpDuru(display::MouseEvent&) {
    if (openDuruStep == 1) {
        if (auto beat = part("yourDuru.duruTop.activator.heartBeat")) beat->gotoAndPlay(2);
        openDuruStep = 2;
        stepBtn->setX(123);
        stepBtn->setY(365);
        stepBtn->setWidth(136);
        stepBtn->setHeight(51);
    } else if (openDuruStep == 2) {
        if (auto strip = part("yourDuru.duruTop.tearStrip")) strip->gotoAndPlay(2);
        playSFX("duruSlideClick");
        playSFX("174628_steamHissShort");
        openDuruStep = 3;
        stepBtn->removeEventListener(display::MouseEvent::CLICK, this, &MenuScreens::openUpDuru);
        if (auto* p = stepBtn->parentRaw()) p->removeChild(stepBtn);
    }
}

namespace {
// Stage points of the drag arrows: beside the latch, above the lid, below the bottom.
constexpr double LATCH_HINT_X = 152, LATCH_HINT_Y = 590;
constexpr double LID_HINT_X = 240, LID_HINT_Y = 44;
// The bottom's arrow bobs between the incubator and the congratulation, touching neither.
constexpr double BOTTOM_HINT_X = 240, BOTTOM_HINT_Y = 684;

// The arrow that shows which way to drag the part whose turn it is; hidden with no point.
void showDragHint(const MenuScreens& screen, std::optional<display::Point> at, bool up) {
    // An empty point only hides the arrow and leaves its old place and rotation, which do not
    // matter until the next call sets them. The arrow is drawn pointing down, so up is a half
    // turn.
    auto hint = screen.part("dragHint");
    if (!hint) return;
    hint->setVisible(at.has_value());
    if (!at) return;
    hint->setX(at->x);
    hint->setY(at->y);
    hint->setRotation(up ? 180 : 0);
}
}  // namespace

void MenuScreens::unlockBottomLatch() {
    auto latch = part("yourDuru.duruBottom.releaseButton");
    if (!latch) return;
    // Zero width locks the drag to a vertical line, and the travel equals the latch's own height.
    // It is measured before padToFingertip, so nothing added there can lengthen the travel.
    dragRect = display::Rectangle{LATCH_X, LATCH_TOP, 0, latch->height()};
    if (auto* c = latch->asContainer()) StdInvisBtn::padToFingertip(*c);
    latch->addEventListener(display::MouseEvent::MOUSE_DOWN, this, &MenuScreens::dragReleaseButton);
    showDragHint(*this, display::Point{LATCH_HINT_X, LATCH_HINT_Y}, false);
    if (huskMIV) huskMIV->configureHusk();
}

// The press listener is removed at once so that one drag runs at a time. From here the step can
// end in two ways, by passing LATCH_DONE_Y or by letting go, and both lead to endLatch.
void MenuScreens::dragReleaseButton(display::MouseEvent&) {
    auto latch = part("yourDuru.duruBottom.releaseButton");
    if (!latch) return;
    playSFX("duruSlideClick");
    latch->removeEventListener(display::MouseEvent::MOUSE_DOWN, this,
                               &MenuScreens::dragReleaseButton);
    latch->startDrag(false, dragRect);
    addEventListener(display::Event::ENTER_FRAME, this,
                     &MenuScreens::checkForReleaseOfReleaseButton);
    // The release is heard on the stage because the finger may have slid off the latch by then,
    // and the latch itself would not get the event.
    if (auto* st = stageRaw())
        st->addEventListener(display::MouseEvent::MOUSE_UP, this,
                             &MenuScreens::stopDragOfReleaseButton);
}

void MenuScreens::stopDragOfReleaseButton(display::MouseEvent&) {
    endLatch();
}

void MenuScreens::checkForReleaseOfReleaseButton(display::Event&) {
    auto latch = part("yourDuru.duruBottom.releaseButton");
    if (latch && latch->y() > LATCH_DONE_Y) endLatch();
}

// Letting go at any height completes the step just as passing the limit does. This step has no
// phase flag, so removing both triggers first is what keeps the lid from being set up twice.
void MenuScreens::endLatch() {
    removeEventListener(display::Event::ENTER_FRAME, this,
                        &MenuScreens::checkForReleaseOfReleaseButton);
    if (auto* st = stageRaw())
        st->removeEventListener(display::MouseEvent::MOUSE_UP, this,
                                &MenuScreens::stopDragOfReleaseButton);
    auto latch = part("yourDuru.duruBottom.releaseButton");
    if (latch) {
        latch->stopDrag();
        latch->gotoAndPlay(2);
    }
    setupLidDrag();
}

// Arms the lid, replacing the latch's dragRect with the lid's own vertical range. startY must be
// taken before the lid moves, as the mask offsets are measured from it.
void MenuScreens::setupLidDrag() {
    auto lid = part("yourDuru.duruTop");
    if (!lid) return;
    lidPhase_ = true;
    dragRect = display::Rectangle{LID_X, LID_TOP, 0, LID_BOTTOM - LID_TOP};
    startY = lid->y();
    lid->addEventListener(display::MouseEvent::MOUSE_DOWN, this, &MenuScreens::dragLid);
    addEventListener(display::Event::ENTER_FRAME, this,
                     &MenuScreens::modifyGlowShadowAndCheckForBound);
    showDragHint(*this, display::Point{LID_HINT_X, LID_HINT_Y}, true);
}

void MenuScreens::dragLid(display::MouseEvent&) {
    auto lid = part("yourDuru.duruTop");
    if (!lid) return;
    if (auto beat = part("yourDuru.duruTop.activator.heartBeat")) beat->stop();
    lid->removeEventListener(display::MouseEvent::MOUSE_DOWN, this, &MenuScreens::dragLid);
    lid->startDrag(false, dragRect);
    if (auto* st = stageRaw())
        st->addEventListener(display::MouseEvent::MOUSE_UP, this, &MenuScreens::stopdragLid);
}

void MenuScreens::stopdragLid(display::MouseEvent&) {
    endLid();
}

// Watches the lid on each frame from set-up until endLid, and ends the step once y falls below
// LID_DONE_Y; upward means a smaller y.
void MenuScreens::modifyGlowShadowAndCheckForBound(display::Event&) {
    auto lid = part("yourDuru.duruTop");
    if (!lid) return;
    // The masks stay still on screen while the lid rises.
    const double d = lid->y() - startY;
    // The masks are children of the lid, so its movement is subtracted from their own y. With the
    // lid 100 higher, d is -100 and shadowMask goes to 805, which on screen is where 705 was at
    // the start.
    if (auto m = childAt(lid.get(), "shadowMask")) m->setY(705 - d);
    if (auto m = childAt(lid.get(), "rimShadowMask")) m->setY(578 - d);
    if (auto m = childAt(lid.get(), "backLipMask")) m->setY(-339.5 - d);
    if (lid->y() < LID_DONE_Y) endLid();
}

// Reached from both the release and the frame check; lidPhase_ lets only the first one through, so
// the bottom is armed once.
void MenuScreens::endLid() {
    if (!lidPhase_) return;
    lidPhase_ = false;
    if (auto* st = stageRaw())
        st->removeEventListener(display::MouseEvent::MOUSE_UP, this, &MenuScreens::stopdragLid);
    removeEventListener(display::Event::ENTER_FRAME, this,
                        &MenuScreens::modifyGlowShadowAndCheckForBound);
    if (auto lid = part("yourDuru.duruTop")) {
        lid->removeEventListener(display::MouseEvent::MOUSE_DOWN, this, &MenuScreens::dragLid);
        lid->stopDrag();
        lid->nextFrame();
        // The lid's shadow on the rim of the bottom goes with the lid: left behind, it lies
        // across the pet's face.
        for (const char* shade : {"shadowMask", "rimShadowMask", "backLipMask"})
            if (auto m = childAt(lid.get(), shade)) m->setVisible(false);
    }
    setupBottomDrag();
}

// alignMivMask starts here, before any press, so the husk's mask already follows the bottom when
// the drag begins.
void MenuScreens::setupBottomDrag() {
    auto bottom = part("yourDuru.duruBottom");
    if (!bottom) return;
    bottomPhase_ = true;
    startY = bottom->y();
    dragRect = display::Rectangle{BOTTOM_X, BOTTOM_TOP, 0, BOTTOM_BOTTOM - BOTTOM_TOP};
    bottom->addEventListener(display::MouseEvent::MOUSE_DOWN, this, &MenuScreens::dragBottom);
    showDragHint(*this, display::Point{BOTTOM_HINT_X, BOTTOM_HINT_Y}, false);
    addEventListener(display::Event::ENTER_FRAME, this, &MenuScreens::alignMivMask);
    addEventListener(display::Event::ENTER_FRAME, this, &MenuScreens::checkForBound);
}

void MenuScreens::dragBottom(display::MouseEvent&) {
    auto bottom = part("yourDuru.duruBottom");
    if (!bottom) return;
    bottom->removeEventListener(display::MouseEvent::MOUSE_DOWN, this, &MenuScreens::dragBottom);
    if (auto* st = stageRaw())
        st->addEventListener(display::MouseEvent::MOUSE_UP, this, &MenuScreens::stopDragBottom);
    // Switches alignMivMask to its dragging formula; endBottom switches it back.
    areWeDragging = true;
    bottom->startDrag(false, dragRect);
}

void MenuScreens::stopDragBottom(display::MouseEvent&) {
    endBottom(false);
}

// Keeps the mask's y plus height at a fixed offset from the bottom. While dragging, that sum is
// the bottom's y plus 11.5: with the bottom at 500 and a mask 300 high, the mask goes to 211.5.
// Otherwise the lip inside the bottom is followed, with an offset of 49.1, and a missing lip
// counts as 0.
void MenuScreens::alignMivMask(display::Event&) {
    auto bottom = part("yourDuru.duruBottom");
    auto mask = childAt(this, "yourDuru.mivMask");
    if (!bottom || !mask) return;
    if (areWeDragging) {
        mask->setY(bottom->y() - mask->height() + 11.5);
    } else {
        const auto lip = childAt(bottom.get(), "lip");
        mask->setY(bottom->y() + (lip ? lip->y() : 0) - mask->height() + 49.1);
    }
}

void MenuScreens::checkForBound(display::Event&) {
    auto bottom = part("yourDuru.duruBottom");
    if (bottom && bottom->y() > BOTTOM_DONE_Y) endBottom(true);
}

// Ends the last drag, whether by release or by passing BOTTOM_DONE_Y, and starts the
// congratulation. bottomPhase_ lets it run once, and done_ then permits the start card.
void MenuScreens::endBottom(bool byBound) {
    if (!bottomPhase_) return;
    bottomPhase_ = false;
    done_ = true;
    showDragHint(*this, std::nullopt, false);
    if (auto* st = stageRaw())
        st->removeEventListener(display::MouseEvent::MOUSE_UP, this, &MenuScreens::stopDragBottom);
    removeEventListener(display::Event::ENTER_FRAME, this, &MenuScreens::checkForBound);
    // Past the limit the mask stays where it is. After an early release it keeps following the lip
    // while the bottom's own animation plays, until addStartCard removes the listener.
    if (byBound) removeEventListener(display::Event::ENTER_FRAME, this, &MenuScreens::alignMivMask);
    auto bottom = part("yourDuru.duruBottom");
    if (bottom) {
        bottom->removeEventListener(display::MouseEvent::MOUSE_DOWN, this,
                                    &MenuScreens::dragBottom);
        bottom->stopDrag();
    }
    areWeDragging = false;
    if (bottom) bottom->gotoAndPlay(2);
    dragRect.reset();
    if (auto congrats = part("congratsText")) congrats->gotoAndPlay(2);
}

// Clearing done_ at once means a single card even if the script on the last congratulation frame
// runs again.
void MenuScreens::addStartCard() {
    if (!done_) return;
    done_ = false;
    removeEventListener(display::Event::ENTER_FRAME, this, &MenuScreens::alignMivMask);
    auto card = std::make_shared<StartCard>(static_cast<int>(KezMain::whichMIV),
                                            static_cast<int>(KezMain::duruSelection));
    // The card goes to the parent, which must be asked for while this screen is still attached.
    // Removing the screen comes last, and no member is touched afterwards, since that may release
    // the last reference to it.
    if (auto* p = parentRaw()) p->addChild(card);
    DIYGCClass::properlyStopMCs(this);
    DIYGCClass::properlyRemoveMCs(this);
}
