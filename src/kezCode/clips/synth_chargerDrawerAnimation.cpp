/*
 * Runs the drawer's cycle through frame scripts that call the surrounding life-stage clip. It
 * stops on frames 1, 30 and 60, and something else has to move it on from each.
 */
#include "clips/synth_chargerDrawerAnimation.h"

#include "clips/LifeStageLink.h"
#include "reuse/GameSymbols.h"

synth_chargerDrawerAnimation::synth_chargerDrawerAnimation()
    : MovieClip(GameSymbols::timeline("DrawerChargerDrawerAnimation")) {
    addFrameScript(1, [this] {
        stop();
        if (auto* s = holdingLifeStage(this)) s->setCompartmentTypeAndCorrosion();
    });
    // One frame lies in the opening and one in the closing, so the slide is heard both ways;
    // neither stops the travel.
    for (int f : {7, 38})
        addFrameScript(f, [this] {
            if (auto* s = holdingLifeStage(this)) s->playSound("miv_SlideDrawer");
        });
    addFrameScript(OPEN_FRAME, [this] {
        stop();
        if (auto* s = holdingLifeStage(this)) s->manageOpenDrawer();
    });
    // Runs on the first closing frame, well before frame 60 reports the drawer closed.
    addFrameScript(31, [this] {
        if (auto* s = holdingLifeStage(this)) s->resetChargerStuff();
    });
    addFrameScript(SHUT_FRAME, [this] {
        stop();
        if (auto* s = holdingLifeStage(this)) s->drawerClosed();
    });
}
