/*
 * Stops on each of frames 1 to 4; reaching frame 4 also marks the compartment of the surrounding
 * life-stage clip as full.
 */
#include "clips/battery01Installed.h"

#include "clips/LifeStageLink.h"
#include "reuse/GameSymbols.h"

battery01Installed::battery01Installed()
    : MovieClip(GameSymbols::timeline("DrawerBattery01Installed")) {
    for (int f = 1; f <= 3; ++f) addFrameScript(f, [this] { stop(); });
    addFrameScript(4, [this] {
        stop();
        if (auto* s = holdingLifeStage(this)) s->setCompartmentFull(true);
    });
}
