/*
 * Registers the frame scripts that cut one timeline into separate animations, and chooses which of
 * them plays next. One script picks among five runs, each of which jumps to the same closing
 * stretch when it ends. The tail swing repeats through a counter kept in the object between
 * passes. Growth is requested as soon as the shared life stage differs from the one this object
 * was built for.
 */
#include "mivTypes/SVSynthMIV_larva.h"

#include "KezMain.h"

SVSynthMIV_larva::SVSynthMIV_larva() : SVSynthMIV__base("SVSynthMIV_larva") {
    addIdleScripts();
    // Zipping run: one of five runs, each ending in the shared wind-down.
    addFrameScript(122, [this] { setEyes("happyEyes"); });
    addFrameScript(303, [this] {
        decideWhichAnimationToPlay(5, {"l2r", "r2l", "t2b", "br2tl", "tr2bl"});
    });
    // The runs lie back to back, so each needs its closing jump: without the one at 331, the first
    // would go straight into the second at 332. All five rows must deduce to the same tuple type,
    // which they do because the string literals decay to pointers.
    for (const auto& [start, end, eyes] :
         {std::tuple{304, 331, "pointyLaughEyes"}, std::tuple{332, 363, "pointyLaughEyes"},
          std::tuple{364, 404, "pointyLaughEyes"}, std::tuple{405, 429, "reallyEyes"},
          std::tuple{430, 455, "pointyLaughEyes"}}) {
        addFrameScript(start, [this, e = std::string(eyes)] { setEyes(e); });
        addFrameScript(end, [this] { gotoAndPlay("endZipping"); });
    }
    addFrameScript(457, [this] { setEyes("reallyEyes"); });
    addFrameScript(494, [this] { gotoAndPlay("reset"); });
    addFrameScript(495, [this] { setEyes("reallyEyes"); });
    addFrameScript(653, [this] { gotoAndPlay("reset"); });
    // Tail swing: the stretch 655-735 plays three times.
    addFrameScript(654, [this] { setEyes("bigEyes"); });
    addFrameScript(655, [this] {
        stop();
        playTailSwing();
    });
    addFrameScript(735, [this] { gotoAndPlay("startSwinging"); });
    addFrameScript(743, [this] { gotoAndPlay(1); });
    addFrameScript(787, [this] { gotoAndPlay(1); });
    // Charging.
    addFrameScript(788, [this] { setStandAloneAnimation(true); });
    addFrameScript(798, [this] { doPoops(); });
    addFrameScript(826, [this] {
        stop();
        setChargerPanel();
        setEyes("sleep");
        hideChargePanel();
        checkForRechargeNeed();
        getSetToCharge();
    });
    addFrameScript(827, [this] {
        resetAfterCharging();
        setEyes("smileEyes");
    });
    addFrameScript(844, [this] { setReadyToRecharge(false); });
    addFrameScript(860, [this] { gotoAndPlay("reset"); });
    // Deaths.
    addFrameScript(861, [this] {
        beginDeath({"head", "body"});
        setEyes("sleep");
        playPart("head.deathMask");
        moveChargeBarAway();
    });
    addFrameScript(1152, [this] {
        playPart("popBoom", 15);
        beginDeath({"head", "body"});
        setEyes("verySuprisedEyes");
        playPart("head.deathMask");
    });
    addFrameScript(1232, [this] {
        beginDeath({"head", "body"});
        setEyes("verySuprisedEyes");
    });
    addFrameScript(1249, [this] { playPart("head.deathMask"); });
    addFrameScript(1448, [this] { beginDeath({"head", "body"}); });
    // Each number is the frame before the next section, such as 1151 before the death at 1152 and
    // 1580 before the growth at 1581, so stop() keeps one ending from running into another.
    for (int last : {1151, 1231, 1447, 1580})
        addFrameScript(last, [this] {
            stop();
            endItAll();
        });
    // Growth.
    addFrameScript(1581, [this] { setStandAloneAnimation(true); });
    addFrameScript(1613, [this] { growUp(); });

    // This stage is what whichAnimationNext compares with.
    setExistingAge(LIFESTAGE_FOR_CHECK);
    setwhereToGrowUpTo(LIFESTAGE_TO_GROW_UP_TO);
    KezMain::hasGrown = true;
}

void SVSynthMIV_larva::whichAnimationNext() {
    if (playDeathPauseOrCharger()) return;
    // Any stage other than the stored one counts as a reason to grow, not just the one that
    // follows.
    playGrowthOrBoredom(KezMain::lifeStage != existingAge);
}

// Called on arrival at 655, before the swing plays, with the clip already stopped, so both
// branches must set it going again. Starting from 1, three arrivals play and raise the counter to
// 4; the fourth leaves the loop and puts it back to 1 for next time.
void SVSynthMIV_larva::playTailSwing() {
    if (tailSwing <= 3) {
        play();
        ++tailSwing;
    } else {
        gotoAndPlay("doneSwinging");
        tailSwing = 1;
    }
}
