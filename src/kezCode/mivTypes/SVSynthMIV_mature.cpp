/*
 * Scripts the timeline of the pet's last stage, including an old-age death that takes the place
 * growth has in the other stages. The constructor attaches actions to frame numbers, and
 * whichAnimationNext jumps to a stretch according to the shared KezMain state. In the old-age
 * stretch the simulation timers are stopped first; after that the frame scripts alone strip the
 * cosmetics and colours step by step. That path closes with endItAll() rather than growUp().
 */
#include "mivTypes/SVSynthMIV_mature.h"

#include "KezMain.h"
#include "Miv.h"
#include "controllers/Kezmind.h"

namespace {
// The scripts use this list long after the constructor has returned. At namespace scope the
// underlying array lives as long as the list, whereas a local one would be gone by then.
const std::initializer_list<std::string> SIX_PARTS = {"head",  "body",  "legs",
                                                      "rWing", "lWing", "halo"};
}  // namespace

SVSynthMIV_mature::SVSynthMIV_mature() : SVSynthMIV__base("SVSynthMIV_mature") {
    addIdleScripts();
    addFrameScript(122, [this] { setEyes("largeHappyEyes"); });
    addFrameScript(170, [this] { gotoAndPlay(1); });
    addFrameScript(171, [this] { setEyes("largeHappyEyes"); });
    addFrameScript(401, [this] {
        // The part is looked up when the frame plays and may be absent, hence the test.
        if (auto abs = part("abs")) abs->setVisible(false);
    });
    addFrameScript(444, [this] { gotoAndPlay("reset"); });
    addFrameScript(445, [this] { setEyes("normalSmall"); });
    addFrameScript(534, [this] { setEyes("smileEyes"); });
    addFrameScript(626, [this] { gotoAndPlay(1); });
    // Sitting.
    addFrameScript(631, [this] { setPartAlpha("legs", 0); });
    addFrameScript(642, [this] {
        setPartAlpha("legs", 1);
        setEyes("blushingKinda");
    });
    addFrameScript(765, [this] { continueSittingOrNot(); });
    addFrameScript(767, [this] { setEyes("smileEyes"); });
    addFrameScript(824, [this] { gotoAndPlay(1); });
    addFrameScript(865, [this] { gotoAndPlay(1); });
    // Charging.
    addFrameScript(866, [this] { setStandAloneAnimation(true); });
    addFrameScript(891, [this] { doPoops(); });
    addFrameScript(906, [this] {
        stop();
        setEyes("sleep");
        hideChargePanel();
        setChargerPanel();
        checkForRechargeNeed();
        getSetToCharge();
    });
    addFrameScript(907, [this] { resetAfterCharging(); });
    addFrameScript(908, [this] { setEyes("smileEyes"); });
    addFrameScript(924, [this] { setReadyToRecharge(false); });
    addFrameScript(931, [this] { gotoAndPlay(1); });
    // Premature deaths.
    addFrameScript(932, [this] {
        beginDeath(SIX_PARTS);
        playPart("head.deathMask");
        moveChargeBarAway();
    });
    addFrameScript(933, [this] { setEyes("bigBlink"); });
    addFrameScript(1071, [this] {
        beginDeath(SIX_PARTS);
        setEyes("verySuprisedEyes");
    });
    addFrameScript(1085, [this] { playPart("head.deathMask"); });
    addFrameScript(1251, [this] { beginDeath(SIX_PARTS); });
    addFrameScript(1429, [this] {
        playPart("popBoom", 15);
        beginDeath(SIX_PARTS);
        setEyes("WTFEyes");
        playPart("head.deathMask");
    });
    // The first three are the frames just before the deaths at 1071, 1251 and 1429 and keep the
    // clip from running into them; 2029 lies beyond the last old-age script at 1941.
    for (int last : {1070, 1250, 1428, 2029})
        addFrameScript(last, [this] {
            stop();
            endItAll();
        });
    // Old age: the simulation stops, the cosmetics flicker out, the colours of legs and halo
    // fade, the final mask plays.
    addFrameScript(OLD_AGE_DEATH_FRAME, [this] {
        setStandAloneAnimation(true);
        setEyes("cuteSadEyes");
        exitFromAnyMenus();
        stopMIVTimers();
    });
    // These frames interleave with the true list below: 1524 false, 1527 true, 1531 false, and so
    // on. There are eleven false calls to ten true ones, so the run ends on false at 1607. Keep
    // that balance when changing either list, or the cosmetics end up in the wrong state.
    for (int f : {1524, 1531, 1537, 1542, 1547, 1552, 1563, 1568, 1576, 1598, 1607})
        addFrameScript(f, [this] { deRezCosmetics(false); });
    for (int f : {1527, 1534, 1539, 1545, 1550, 1558, 1565, 1570, 1595, 1603})
        addFrameScript(f, [this] { deRezCosmetics(true); });
    // Sets the alpha to 0 in one step; the gradual effect comes from naming different layers at
    // successive frames. The scripts below capture this lambda by copy because the local variable
    // is gone when they run.
    const auto fade = [this](std::initializer_list<std::string> layers) {
        for (const auto& l : layers) setPartAlpha(l, 0);
    };
    for (int f : {1836, 1841})
        addFrameScript(f, [fade] {
            fade({"legs.lLeg.tint", "legs.lLeg.mod", "legs.rLeg.tint", "legs.rLeg.mod"});
        });
    addFrameScript(1842, [fade] {
        fade({"halo.tint", "halo.mod", "legs.lLeg.tint", "legs.lLeg.mod"});
    });
    for (int f : {1856, 1862})
        addFrameScript(f, [fade] { fade({"legs.rLeg.tint", "legs.rLeg.mod"}); });
    for (int f : {1863, 1878, 1927})
        addFrameScript(f, [fade] {
            fade({"legs.lLeg.tint", "legs.lLeg.mod", "legs.rLeg.tint", "legs.rLeg.mod", "halo.tint",
                  "halo.mod"});
        });
    addFrameScript(1876, [this] { stopThisMC({"body"}); });
    addFrameScript(1941, [this] { playPart("head.finalDeathMask"); });

    setwhereToGrowUpTo(LIFESTAGE_TO_GROW_UP_TO);
    KezMain::hasGrown = true;
}

// Sitting comes before the growth test, so a sitting pet whose stage is "death" is sent to "sit"
// first and the old-age death waits for a later call.
void SVSynthMIV_mature::whichAnimationNext() {
    if (playDeathPauseOrCharger()) return;
    if (KezMain::sitting) {
        gotoAndPlay("sit");
        return;
    }
    playGrowthOrBoredom(KezMain::lifeStage == "death");
}

// Decides at the end of each sitting loop, so a change of the flag shows only once the loop has
// finished.
void SVSynthMIV_mature::continueSittingOrNot() {
    gotoAndPlay(KezMain::sitting ? "sittingLoop" : "standUp");
}

// Does nothing when either the owner or its Kez is missing.
void SVSynthMIV_mature::stopMIVTimers() {
    if (auto* m = miv(); m && m->Kez) m->Kez->stopMIVTimers();
}

// The stage name is fixed here, so the frame scripts pass only the on or off state.
void SVSynthMIV_mature::deRezCosmetics(bool show) {
    if (auto* m = miv()) m->deRezCosmetics(show, "mature");
}
