/*
 * Turns one long timeline into separate animations by attaching small scripts to its frame
 * numbers. The constructor registers them all, and from then on the playhead decides which one
 * runs, with jumps by label or number ending or repeating a stretch. whichAnimationNext chooses a
 * stretch from the static state of KezMain and Kezmind. The counting methods are called at the end
 * of a stretch and either jump back or let the clip play on, keeping their tallies in the object
 * between passes.
 */
#include "mivTypes/SVSynthMIV_adult.h"

#include "KezMain.h"
#include "controllers/Kezmind.h"

SVSynthMIV_adult::SVSynthMIV_adult() : SVSynthMIV__base("SVSynthMIV_adult") {
    addIdleScripts();
    // Head bop, played three times.
    addFrameScript(123, [this] { setEyes("considerMyInterestPeakedEyes"); });
    addFrameScript(224, [this] { checkHeadBopCount(); });
    // Once the count check at 224 lets the clip play on, it arrives here and returns to the start;
    // without this jump it would run into the separate stretch that begins at 227.
    addFrameScript(226, [this] { gotoAndPlay(1); });
    addFrameScript(227, [this] { setEyes("normalSmall"); });
    addFrameScript(232, [this] { setEyes("bigEyes"); });
    addFrameScript(251, [this] { setEyes("wince"); });
    addFrameScript(323, [this] { setEyes("normalSmall"); });
    addFrameScript(335, [this] { gotoAndPlay(1); });
    // Russian dance, six times.
    addFrameScript(336, [this] { setEyes("normalSmall"); });
    addFrameScript(354, [this] { setEyes("smileEyes"); });
    addFrameScript(379, [this] { checkRussianDanceCount(); });
    addFrameScript(393, [this] { gotoAndPlay(1); });
    // Sitting: not a standalone animation, so the mood eyes and the shake still act.
    addFrameScript(396, [this] { setEyes("largeNBoredEyes"); });
    addFrameScript(544, [this] { continueSittingOrNot(); });
    addFrameScript(545, [this] { setEyes("normalSmall"); });
    addFrameScript(604, [this] { skipToChargingFromStitting(); });
    // The dance: the head bop six times, the legs kick, the head rock four times.
    addFrameScript(605, [this] { setStandAloneAnimation(true); });
    addFrameScript(606, [this] { setEyes("gettingMeSomeDataFeelinCleverEyes"); });
    addFrameScript(628, [this] { checkZumoDanceCount("headBop", 4); });
    // The left leg is hidden from 630 until 663 and the right from 665 until 704, so these scripts
    // never hide both at once.
    for (int f : {630, 637, 662}) addFrameScript(f, [this] { setPartAlpha("legs.lLeg", 0); });
    addFrameScript(663, [this] { setPartAlpha("legs.lLeg", 1); });
    for (int f : {665, 671, 677, 682, 687, 690, 691})
        addFrameScript(f, [this] { setPartAlpha("legs.rLeg", 0); });
    addFrameScript(704, [this] { setPartAlpha("legs.rLeg", 1); });
    addFrameScript(713, [this] { setEyes("fedUpAndCrossEyes"); });
    // The head bop and the head rock share zumoDance, so it must be 0 before the rock is counted
    // at 788. A leftover of 2 would give one repeat there instead of three.
    addFrameScript(747, [this] { resetZumoDanceCount(); });
    addFrameScript(788, [this] { checkZumoDanceCount("headRock", 2); });
    addFrameScript(789, [this] { setEyes("normalSmall"); });
    addFrameScript(795, [this] { gotoAndPlay(1); });
    addFrameScript(872, [this] { gotoAndPlay(1); });
    // Charging; the left hand holds the drawer out of sight meanwhile.
    addFrameScript(873, [this] { setStandAloneAnimation(true); });
    addFrameScript(898, [this] { setPartAlpha("hands.lHand", 0); });
    addFrameScript(909, [this] { doPoops(); });
    // stop() holds the clip on this frame while the pet charges; the waking script on 931 runs
    // only after playback is resumed.
    addFrameScript(930, [this] {
        stop();
        setEyes("sleep");
        setChargerPanel();
        hideChargePanel();
        checkForRechargeNeed();
        getSetToCharge();
    });
    addFrameScript(931, [this] {
        resetAfterCharging();
        setEyes("normalSmall");
    });
    addFrameScript(948, [this] { setReadyToRecharge(false); });
    addFrameScript(974, [this] { setPartAlpha("hands.lHand", 1); });
    addFrameScript(1085, [this] { gotoAndPlay("reset"); });
    // Deaths.
    addFrameScript(1086, [this] {
        beginDeath({"head", "body", "legs"});
        setEyes("sleep");
        playPart("head.deathMask");
        moveChargeBarAway();
    });
    addFrameScript(1087, [this] { setEyes("bigBlink"); });
    addFrameScript(1243, [this] {
        beginDeath({"head", "body", "legs"});
        setEyes("verySuprisedEyes");
    });
    addFrameScript(1257, [this] { playPart("head.deathMask"); });
    addFrameScript(1418, [this] { beginDeath({"head", "body", "legs"}); });
    addFrameScript(1534, [this] {
        playPart("popBoom", 15);
        beginDeath({"head", "body", "legs"});
        setEyes("WTFEyes");
        playPart("head.deathMask");
    });
    // Each number is the frame just before another stretch: 1242 precedes the death at 1243, and
    // 1637 precedes the growth at 1638. Without stop() the clip would run on into it.
    for (int last : {1242, 1417, 1533, 1637})
        addFrameScript(last, [this] {
            stop();
            endItAll();
        });
    // Growth.
    addFrameScript(1638, [this] {
        setStandAloneAnimation(true);
        setEyes("largeHappyEyes");
        updateCosmeticsNow();
    });
    addFrameScript(1747, [this] {
        stopThisMC({"head", "body", "legs"});
        growUp();
    });

    setwhereToGrowUpTo(LIFESTAGE_TO_GROW_UP_TO);
    KezMain::hasGrown = true;
}

// The order of the tests is the priority: whatever playDeathPauseOrCharger takes on comes first,
// then the dance, then sitting, then growth or boredom. A pet that is both sitting and equipped
// dances first and can sit on a later call.
void SVSynthMIV_adult::whichAnimationNext() {
    if (playDeathPauseOrCharger()) return;
    if (Kezmind::equippedForDancing) {
        // Cleared before the jump, so one setting of the flag gives one dance.
        Kezmind::equippedForDancing = false;
        Kezmind::haveDanced = true;
        gotoAndPlay("dance");
        return;
    }
    if (KezMain::sitting) {
        gotoAndPlay("sit");
        return;
    }
    const std::string& s = KezMain::lifeStage;
    // Both later stages count, so growth is still requested if the life stage has already moved
    // past "mature" to "death".
    playGrowthOrBoredom(s == "mature" || s == "death");
}

// Runs at the end of each pass. From 0, the first two passes jump back and leave the counter at 1
// and then 2; the third plays on and clears it for the next run.
void SVSynthMIV_adult::checkHeadBopCount() {
    if (headBop <= 1) {
        gotoAndPlay("headBopLoop");
        ++headBop;
    } else {
        play();
        headBop = 0;
    }
}

void SVSynthMIV_adult::checkRussianDanceCount() {
    if (rusDance <= 4) {
        gotoAndPlay("rusDance");
        ++rusDance;
    } else {
        play();
        rusDance = 0;
    }
}

// The number of plays is limit + 2, because the count starts at 0 and the test includes the limit:
// 4 gives five jumps back and six plays, 2 gives three jumps and four plays.
void SVSynthMIV_adult::checkZumoDanceCount(const std::string& label, int limit) {
    if (zumoDance <= limit) {
        gotoAndPlay(label);
        ++zumoDance;
    } else {
        play();
        zumoDance = 0;
    }
}

void SVSynthMIV_adult::resetZumoDanceCount() {
    zumoDance = 0;
}

// The flag is read once per loop, so a pet told to stand up finishes the current loop first.
void SVSynthMIV_adult::continueSittingOrNot() {
    gotoAndPlay(KezMain::sitting ? "sittingLoop" : "standUp");
}

void SVSynthMIV_adult::skipToChargingFromStitting() {
    if (KezMain::chargingMode) {
        gotoAndPlay("charger");
    } else {
        gotoAndPlay(1);
    }
}
