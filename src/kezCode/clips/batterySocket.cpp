/*
 * Turns the frame shown into the compartment's full flag: frame 1 clears it and frames 6 to 12 set
 * it.
 */
#include "clips/batterySocket.h"

#include "clips/LifeStageLink.h"
#include "reuse/GameSymbols.h"

batterySocket::batterySocket() : MovieClip(GameSymbols::timeline("DrawerBatterySocket")) {
    addFrameScript(1, [this] {
        stop();
        if (auto* s = holdingLifeStage(this)) s->setCompartmentFull(false);
    });
    // Stackable cells leave the flag alone here; battery01Installed sets it on its own frame 4.
    for (int f = 2; f <= 5; ++f) addFrameScript(f, [this] { stop(); });
    for (int f = 6; f <= 12; ++f)
        addFrameScript(f, [this] {
            stop();
            if (auto* s = holdingLifeStage(this)) s->setCompartmentFull(true);
        });
}
