/*
 * Attaches actions to the frames of one timeline and picks the stretch to play next from the
 * shared life stage. Stretches end by jumping back, by stopping for good after a death, or by
 * handing over to the next stage with growUp(). Charging stops in the middle and goes on once
 * playback is resumed.
 */
#include "mivTypes/SVSynthMIV_young.h"

#include "KezMain.h"

SVSynthMIV_young::SVSynthMIV_young() : SVSynthMIV__base("SVSynthMIV_young") {
    addIdleScripts();
    addFrameScript(122, [this] { setEyes("dataFlushedEyes"); });
    addFrameScript(366, [this] { gotoAndPlay(1); });
    addFrameScript(367, [this] { setEyes("largeHappyEyes"); });
    addFrameScript(499, [this] { setEyes("verySuprisedEyes"); });
    addFrameScript(581, [this] { gotoAndPlay("reset"); });
    addFrameScript(582, [this] { setEyes("pointyLaughEyes"); });
    addFrameScript(678, [this] { gotoAndPlay("reset"); });
    addFrameScript(772, [this] { gotoAndPlay(1); });
    // Charging.
    addFrameScript(773, [this] { setStandAloneAnimation(true); });
    addFrameScript(799, [this] { doPoops(); });
    // stop() comes first, so the clip rests on this frame during charging and the waking script on
    // 829 waits for playback to resume.
    addFrameScript(828, [this] {
        stop();
        setEyes("sleep");
        setChargerPanel();
        hideChargePanel();
        checkForRechargeNeed();
        getSetToCharge();
    });
    addFrameScript(829, [this] {
        resetAfterCharging();
        setEyes("happyEyes");
    });
    addFrameScript(846, [this] { setReadyToRecharge(false); });
    addFrameScript(887, [this] { gotoAndPlay("reset"); });
    // Deaths ("noCharge" is entered at 888 and scripted from 889).
    addFrameScript(889, [this] {
        beginDeath({"head", "body"});
        setEyes("sleep");
        playPart("head.deathMask");
        moveChargeBarAway();
    });
    addFrameScript(890, [this] { setEyes("bigBlink"); });
    addFrameScript(1063, [this] {
        playPart("popBoom", 15);
        beginDeath({"head", "body"});
        setEyes("WTFEyes");
        playPart("head.deathMask");
    });
    addFrameScript(1138, [this] {
        beginDeath({"head", "body"});
        setEyes("verySuprisedEyes");
    });
    addFrameScript(1152, [this] { playPart("head.deathMask"); });
    addFrameScript(1281, [this] { beginDeath({"head", "body"}); });
    // Each of these is the frame before the next section: 1062 before the death at 1063, 1396
    // before the growth at 1397. Removing a stop() would let one ending run into the next.
    for (int last : {1062, 1137, 1280, 1396})
        addFrameScript(last, [this] {
            stop();
            endItAll();
        });
    // Growth.
    addFrameScript(1397, [this] {
        setStandAloneAnimation(true);
        setEyes("happyEyes");
        updateCosmeticsNow();
    });
    addFrameScript(1418, [this] { updateCosmeticsNow(); });
    addFrameScript(1559, [this] {
        // growUp() stays last, so this script does nothing more to the clip once growth has been
        // handed on.
        stopThisMC({"head", "body"});
        growUp();
    });

    setwhereToGrowUpTo(LIFESTAGE_TO_GROW_UP_TO);
    KezMain::hasGrown = true;
}

void SVSynthMIV_young::whichAnimationNext() {
    if (playDeathPauseOrCharger()) return;
    const std::string& s = KezMain::lifeStage;
    // All three later stages are accepted, so a pet whose stage has already reached "mature" still
    // grows. The target set in the constructor remains "growUpToAdult" in that case.
    playGrowthOrBoredom(s == "adult" || s == "mature" || s == "death");
}
