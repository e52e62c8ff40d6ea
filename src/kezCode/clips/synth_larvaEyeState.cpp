/*
 * Stops on each frame and has the pet display above it tint the eyes again.
 */
#include "clips/synth_larvaEyeState.h"

#include "Miv.h"
#include "reuse/GameSymbols.h"

synth_larvaEyeState::synth_larvaEyeState() : MovieClip(GameSymbols::timeline("PetEyeState")) {
    for (int f = 1; f <= totalFrames(); ++f)
        addFrameScript(f, [this] {
            // eyeState < eyes < head < life-stage clip < kind wrapper < pet display.
            const display::DisplayObject* at = this;
            // Five steps up should reach the pet display; a shorter chain ends in null and a
            // different ancestor fails the cast, and both skip the tint.
            for (int i = 0; i < 5 && at; ++i) at = at->parentRaw();
            if (auto* miv = dynamic_cast<Miv*>(const_cast<display::DisplayObject*>(at)))
                miv->tintEyes();
            stop();
        });
}
