/*
 * Runs the pet's side of a life stage: what to play next, charging, growth and the end of the
 * game. At the choice frame a boredom number is drawn and whichAnimationNext() picks the next
 * stretch. Charging is a chain: getSetToCharge() waits for a tap, openDrawer() and
 * manageOpenDrawer() handle the opening, closeUp() shuts the drawer and drawerClosed() lets the
 * clip play on. When KezMain::chargingMode goes off, per-frame listeners end the wait or shut the
 * drawer. Much of the state lies in static members of KezMain and Kezmind, so it outlives the
 * clip.
 */
#include "mivTypes/SVSynthMIV__base.h"

#include <cmath>

#include "AllGameText.h"
#include "EndCard.h"
#include "GameSeams.h"
#include "KezMain.h"
#include "MessageBox.h"
#include "Miv.h"
#include "controllers/Kezmind.h"
#include "controllers/SFXController.h"
#include "display/Event.h"
#include "display/MouseEvent.h"
#include "display/Stage.h"
#include "reuse/DIYGCClass.h"
#include "reuse/GameRandom.h"
#include "reuse/GameSymbols.h"
#include "reuse/StdInvisBtn.h"

using display::DisplayObject;
using display::MovieClip;

SVSynthMIV__base::SVSynthMIV__base(const std::string& symbol)
    : MovieClip(GameSymbols::timeline(symbol)) {
    setX(KezMain::ELEMENTS_X);
    setY(KezMain::ELEMENTS_Y);
}

SVSynthMIV__base::~SVSynthMIV__base() = default;

// ---- Finding things ----

std::shared_ptr<DisplayObject> SVSynthMIV__base::part(const std::string& path) const {
    return getChildByPath(path);
}

std::shared_ptr<MovieClip> SVSynthMIV__base::clipPart(const std::string& path) const {
    return std::dynamic_pointer_cast<MovieClip>(part(path));
}

// Climbs the given number of parents, 0 being the clip itself. A tree that ends too early gives
// null, so a clip not yet placed, or already removed, finds no surroundings and the callers skip
// their work.
DisplayObject* SVSynthMIV__base::ancestor(int levels) const {
    const DisplayObject* at = this;
    for (int i = 0; i < levels && at; ++i) at = at->parentRaw();
    return const_cast<DisplayObject*>(at);
}

Miv* SVSynthMIV__base::miv() const {
    return dynamic_cast<Miv*>(ancestor(2));
}
DisplayObject* SVSynthMIV__base::gameScreen() const {
    return ancestor(4);
}
display::DisplayObjectContainer* SVSynthMIV__base::root() const {
    auto* r = ancestor(5);
    return r ? r->asContainer() : nullptr;
}

// ---- The choice ----

void SVSynthMIV__base::setRandom() {
    // Gives a whole number from 1 upwards: a draw of 0.5 with a coefficient of 1000 gives 501.
    // playGrowthOrBoredom() then adds the boredom factor to it.
    random = std::floor(GameSeams::petUniform() * KezMain::boredomCoefficient + 1);
}

void SVSynthMIV__base::decideWhichAnimationToPlay(kez::Number count,
                                                  const std::vector<std::string>& labels) {
    // A draw of 0.5 with a count of 3 gives index 1, the second label. A count above the number of
    // labels leaves a chance of no jump at all: with 4 and three labels, a draw of 0.8 gives index
    // 3 and the clip just plays on.
    const auto i = static_cast<size_t>(std::floor(GameSeams::petUniform() * count));
    if (i < labels.size()) gotoAndPlay(labels[i]);
}

// The order sets the priority: an uncharged pet dies even while paused or in the charger, and a
// pause comes before charging. True means the jump is made and the caller must not choose again.
bool SVSynthMIV__base::playDeathPauseOrCharger() {
    if (!Kezmind::MIVisCharged()) {
        const std::string& kind = Kezmind::deathAnimation;
        gotoAndPlay(frameOfLabel(kind) > 0 ? kind : deathFallbackLabel());
        return true;
    }
    if (KezMain::gamePaused) {
        gotoAndPlay("LOOPBACK");
        return true;
    }
    if (KezMain::chargingMode) {
        gotoAndPlay("charger");
        return true;
    }
    return false;
}

void SVSynthMIV__base::playGrowthOrBoredom(bool grown) {
    if (grown) {
        gotoAndPlay(whereToGrowUpTo);
        return;
    }
    // The factor starts at 1600, drops to 1 after a bored animation and gains 5 with each idle
    // round, so boredom grows likelier the longer it stays away. With a coefficient of 1000, a
    // draw of 990 falls short at factor 6 (996) but is enough at factor 11 (1001).
    random += boredomFactor;
    if (random >= KezMain::boredomCoefficient) {
        boredomFactor = 1;
        gotoAndPlay("standalone bored animation");
    } else {
        boredomFactor += 5;
        gotoAndPlay(1);
    }
}

void SVSynthMIV__base::addIdleScripts() {
    addFrameScript(1, [this] { setStandAloneAnimation(false); });
    addFrameScript(CHOICE_FRAME, [this] {
        // The draw must come before the choice, because playGrowthOrBoredom() changes `random` in
        // place and would otherwise add to the last round's sum.
        setRandom();
        whichAnimationNext();
    });
    addFrameScript(BORED_START_FRAME, [this] {
        setStandAloneAnimation(true);
        decideWhichAnimationToPlay(3, {"anim1", "anim2", "anim3"});
    });
}

// ---- Small operations ----

void SVSynthMIV__base::setStandAloneAnimation(bool flag) {
    KezMain::standAloneAnimation = flag;
}

void SVSynthMIV__base::setEyes(const std::string& label) {
    if (auto eyes = clipPart("head.eyes.eyeState")) eyes->gotoAndStop(label);
}

void SVSynthMIV__base::playSound(const std::string& name) {
    SFXController::playSFX(name);
}

void SVSynthMIV__base::stopThisMC(std::initializer_list<std::string> paths) {
    for (const auto& p : paths)
        if (auto c = part(p)) DIYGCClass::properlyStopMCs(c.get());
}

void SVSynthMIV__base::updateCosmeticsNow() {
    if (auto* m = miv()) m->updateCosmetics();
}

void SVSynthMIV__base::setExistingAge(const std::string& stage) {
    existingAge = stage;
}
void SVSynthMIV__base::setwhereToGrowUpTo(const std::string& label) {
    whereToGrowUpTo = label;
}

void SVSynthMIV__base::growUp() {
    // Stopped first, so that the old stage does not play on past its growth frame while the pet
    // display is set up again.
    stop();
    if (auto* m = miv()) m->configureMIV();
}

void SVSynthMIV__base::exitFromAnyMenus() {
    if (auto* screen = dynamic_cast<Miv::Screen*>(gameScreen())) {
        screen->cleanIGMHolder();
        screen->cleanHolderTopMenus();
    }
}

void SVSynthMIV__base::endItAll() {
    // Keep the clip alive through the teardown below, which removes it with the game screen.
    auto self = selfObject();
    if (GameSeams::endCardMaker) {
        // The card goes up while the tree is still whole: root() climbs five parents and finds
        // nothing once the game screen has been taken out. The stage is the fallback when there is
        // no root container.
        if (auto card = GameSeams::endCardMaker()) {
            if (auto* top = root()) {
                top->addChild(card);
            } else if (auto st = stage()) {
                st->addChild(card);
            }
        }
    }
    // The timers are stopped before the screen goes, since miv() also depends on the parents.
    if (auto* m = miv(); m && m->Kez) m->Kez->stopMIVTimers();
    if (auto* screen = dynamic_cast<GameScreenEnd*>(gameScreen())) screen->removeGameScreen();
}

void SVSynthMIV__base::removeThisPlease() {
    DIYGCClass::properlyStopMCs(this);
    DIYGCClass::properlyRemoveMCs(this);
}

void SVSynthMIV__base::beginDeath(std::initializer_list<std::string> parts) {
    exitFromAnyMenus();
    stopThisMC(parts);
    setStandAloneAnimation(true);
}

void SVSynthMIV__base::moveChargeBarAway() {
    if (auto bar = part("head.chargeMonitor.chargeBar")) bar->setX(180);
}

void SVSynthMIV__base::playPart(const std::string& path, int frame) {
    if (auto c = clipPart(path)) {
        // Frames count from 1, so the default 0 means to play on from where the part stands.
        if (frame > 0) {
            c->gotoAndPlay(frame);
        } else {
            c->play();
        }
    }
}

void SVSynthMIV__base::setPartAlpha(const std::string& path, double alpha) {
    if (auto p = part(path)) p->setAlpha(alpha);
}

// ---- Charging ----

std::shared_ptr<MovieClip> SVSynthMIV__base::chargerChild(const std::string& name) const {
    // The charger is held weakly and may be gone by now; then, as with a missing or differently
    // typed child, the result is null.
    auto c = charger.lock();
    auto* holder = c ? c->asContainer() : nullptr;
    return holder ? std::dynamic_pointer_cast<MovieClip>(holder->getChildByName(name)) : nullptr;
}

std::shared_ptr<SVSynthMIV__base::ChargerScreen> SVSynthMIV__base::chargerScreen() const {
    return std::dynamic_pointer_cast<ChargerScreen>(charger.lock());
}

void SVSynthMIV__base::setChargerPanel() {
    // Cleared first, so that a failed search leaves no charger from an earlier visit behind. The
    // other charging methods rely on this lookup having been made.
    charger.reset();
    auto* screen = gameScreen();
    auto* screenHolder = screen ? screen->asContainer() : nullptr;
    if (!screenHolder) return;
    auto igm = screenHolder->getChildByName("holderIGM");
    auto* igmHolder = igm ? igm->asContainer() : nullptr;
    if (igmHolder) charger = igmHolder->getChildByName("charger");
}

void SVSynthMIV__base::hideChargePanel() {
    if (auto panel = part("head.chargePanel")) panel->setVisible(false);
}

void SVSynthMIV__base::checkForRechargeNeed() {
    auto wire = clipPart("rechargeWire");
    if (!wire) return;
    // Frame 2 starts the wire's animation, and frame 1 is its resting picture.
    if (Kezmind::usingRechargableBattery) {
        wire->gotoAndPlay(2);
    } else {
        wire->gotoAndStop(1);
    }
}

void SVSynthMIV__base::getSetToCharge() {
    // From here the wait ends in one of two ways: a tap on the monitor runs openDrawer(), or
    // charging mode goes off and manageFakeDrawer() lets the clip play on without the drawer.
    waitingForDrawer_ = true;
    addEventListener(display::Event::ENTER_FRAME, this, &SVSynthMIV__base::manageFakeDrawer);
    if (auto monitor = part("chargerAnimation.chargeMonitor")) {
        if (auto* c = monitor->asContainer()) StdInvisBtn::padToFingertip(*c);
        monitor->addEventListener(display::MouseEvent::CLICK, this, &SVSynthMIV__base::openDrawer);
    }
}

void SVSynthMIV__base::manageFakeDrawer(display::Event&) {
    if (KezMain::chargingMode) return;
    removeDrawerListener();
    // The tap that opens the drawer belongs to the wait: left in place, a later tap on the
    // monitor would open the drawer mid-animation and throw a rechargeable battery away.
    if (auto monitor = part("chargerAnimation.chargeMonitor"))
        monitor->removeEventListener(display::MouseEvent::CLICK, this,
                                     &SVSynthMIV__base::openDrawer);
    play();
}

// Ends the wait but leaves the monitor's click listener to the caller. Even if that listener
// stays, the cleared flag makes openDrawer() ignore the tap.
void SVSynthMIV__base::removeDrawerListener() {
    waitingForDrawer_ = false;
    removeEventListener(display::Event::ENTER_FRAME, this, &SVSynthMIV__base::manageFakeDrawer);
}

void SVSynthMIV__base::openDrawer(display::MouseEvent&) {
    if (!waitingForDrawer_) return;
    playSound("miv_DrawerClick");
    removeDrawerListener();
    if (auto monitor = part("chargerAnimation.chargeMonitor"))
        monitor->removeEventListener(display::MouseEvent::CLICK, this,
                                     &SVSynthMIV__base::openDrawer);
    // The socket shows the caddy and corrosion of now, not of when the body was built.
    setCompartmentTypeAndCorrosion();
    // From frame 2: frame 1 is the drawer's resting frame, which stops it.
    if (auto drawer = clipPart("chargerAnimation")) drawer->gotoAndPlay(2);
}

void SVSynthMIV__base::manageOpenDrawer() {
    // Set before the closing listeners are added, because closeUp() does nothing while this flag
    // is false.
    drawerOpen_ = true;
    if (auto hit = chargerChild("hitTester")) {
        // A negative kind becomes a huge size_t, so the single comparison with the list's size
        // rejects it as well as one past the end.
        const auto kind = static_cast<size_t>(kez::toInt(KezMain::whichMIV));
        if (kind < KezMain::baseSVTypes.size()) hit->gotoAndStop(KezMain::baseSVTypes[kind]);
    }
    // Opening the drawer gives up the rechargeable battery in use, with its remaining charges.
    // This whole reset hangs on the button being found: without a charger screen the battery state
    // stays as it was.
    if (auto button = chargerChild("rechargeButton")) {
        button->setVisible(false);
        if (auto wire = clipPart("rechargeWire")) wire->gotoAndStop(1);
        Kezmind::usingRechargableBattery = false;
        Kezmind::currentRechargeableBAttery = "";
        Kezmind::chargesLeft = 0;
        Kezmind::diminishing = 0;
        if (auto screen = chargerScreen()) screen->removeRCListener();
    }
    // closeUp() is overloaded, so the cast picks the version that takes the event; the removal in
    // closeUp() names the same one, or the listener would stay.
    if (auto monitor = part("chargerAnimation.chargeMonitor"))
        monitor->addEventListener(display::MouseEvent::CLICK, this,
                                  static_cast<void (SVSynthMIV__base::*)(display::MouseEvent&)>(
                                      &SVSynthMIV__base::closeUp));
    addEventListener(display::Event::ENTER_FRAME, this, &SVSynthMIV__base::closeDrawerAndResume);
}

void SVSynthMIV__base::closeDrawerAndResume(display::Event&) {
    if (!KezMain::chargingMode) closeUp();
}

void SVSynthMIV__base::closeUp(display::MouseEvent&) {
    closeUp();
}

void SVSynthMIV__base::closeUp() {
    // A tap and the end of charging mode can both ask for the closing. The first one clears the
    // flag, so the second neither plays the click again nor moves the drawer on.
    if (!drawerOpen_) return;
    drawerOpen_ = false;
    playSound("miv_DrawerClick");
    if (auto monitor = part("chargerAnimation.chargeMonitor"))
        monitor->removeEventListener(display::MouseEvent::CLICK, this,
                                     static_cast<void (SVSynthMIV__base::*)(display::MouseEvent&)>(
                                         &SVSynthMIV__base::closeUp));
    removeEventListener(display::Event::ENTER_FRAME, this, &SVSynthMIV__base::closeDrawerAndResume);
    if (auto drawer = clipPart("chargerAnimation")) drawer->play();
}

// manageOpenDrawer() cleared the rechargeable flag when it found the button, so after that a true
// flag here means such a battery was put in while the drawer was open. The clip plays on in either
// case.
void SVSynthMIV__base::drawerClosed() {
    if (Kezmind::usingRechargableBattery) {
        newMsg = std::make_shared<MessageBox>(
            AllGameText::textOrEmpty("mivCongratsOnInstallingRechargers"));
        if (auto st = stage()) st->addChild(newMsg);
        if (auto screen = chargerScreen()) screen->closeAfterInitialRecharge();
    }
    play();
}

void SVSynthMIV__base::resetChargerStuff() {
    // Takes back the frame for the pet's kind that manageOpenDrawer() set on the drop area.
    if (auto hit = chargerChild("hitTester")) hit->gotoAndStop(1);
    KezMain::previousDragItem = "";
}

void SVSynthMIV__base::resetAfterCharging() {
    KezMain::previousDragItem = "";
    if (auto panel = part("head.chargePanel")) panel->setVisible(true);
}

void SVSynthMIV__base::readyToRecharge() {
    // The flag is set before the charger is checked, so it holds even when no charger screen is
    // there to show the button.
    Kezmind::readyToRecharge = true;
    if (charger.expired()) return;
    if (auto button = chargerChild("rechargeButton")) button->setVisible(true);
    if (auto screen = chargerScreen()) screen->updateChargeReadout();
}

void SVSynthMIV__base::setReadyToRecharge(bool flag) {
    Kezmind::readyToRecharge = flag;
}

void SVSynthMIV__base::doPoops() {
    cellPooperMC = clipPart("cellPooper");
    // Spent batteries are shown once: the count and the type are cleared after use, so a second
    // call without new batteries leaves the picture alone.
    if (KezMain::amountOfBatteriesInDrawer != 0) {
        auto poop = clipPart("cellPooper.poop");
        if (!KezMain::previouslyEatenBatteries.empty()) {
            // The type picks the frame first, and batteryType is then looked up inside it. The
            // count serves as its frame number, so 3 batteries show frame 3. Without a recorded
            // type, the clip rests on frame 1.
            if (poop) poop->gotoAndStop(KezMain::previouslyEatenBatteries);
            if (auto count = clipPart("cellPooper.poop.batteryType"))
                count->gotoAndStop(static_cast<int>(KezMain::amountOfBatteriesInDrawer));
            KezMain::previouslyEatenBatteries = "";
        } else if (poop) {
            poop->gotoAndStop(1);
        }
        KezMain::amountOfBatteriesInDrawer = 0;
    }
    if (cellPooperMC) cellPooperMC->setVisible(!Kezmind::usingRechargableBattery);
}

void SVSynthMIV__base::setCompartmentFull(bool flag) {
    KezMain::compartmentFull = flag;
}

void SVSynthMIV__base::setCompartmentTypeAndCorrosion() {
    for (const char* caddy :
         {"chargerAnimation.batterySocket.caddyTop", "chargerAnimation.batterySocket.caddyBottom"})
        if (auto c = clipPart(caddy)) c->gotoAndStop(Kezmind::currentBatteryCaddy);
    // Looked up after the caddies have moved to their frames, because the corrosion is a child of
    // the lower one. One frame covers ten points: 37 and 39 both give frame 3, and 40 gives frame
    // 4.
    if (auto corrosion = clipPart("chargerAnimation.batterySocket.caddyBottom.drawerCorrosion"))
        corrosion->gotoAndStop(std::floor(Kezmind::drawerCorrosion / 10));
}
