/*
 * Rests on frame 1 until played, then stops at ATTACHED_FRAME and calls readyToRecharge on the
 * life-stage clip around it.
 */
#include "clips/synth_chargerAnimation.h"

#include "clips/LifeStageLink.h"
#include "reuse/GameSymbols.h"

synth_chargerAnimation::synth_chargerAnimation()
    : MovieClip(GameSymbols::timeline("DrawerChargerAnimation")) {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(ATTACHED_FRAME, [this] {
        stop();
        if (auto* s = holdingLifeStage(this)) s->readyToRecharge();
    });
}
