/*
 * Plays the can's timeline in two halves with a rest after each, telling the fan screen as each
 * half begins.
 */
#include "IGM/workshop/serviceBay/gasDustSprayer_200.h"

#include "IGM/workshop/serviceBay/ServiceBayFan.h"
#include "reuse/GameSymbols.h"

gasDustSprayer_200::gasDustSprayer_200() : MovieClip(GameSymbols::timeline(SYMBOL)) {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(2, [this] {
        if (auto* f = fanScreen()) f->showSprayCan();
    });
    addFrameScript(OUT_FRAME, [this] { stop(); });
    // The clip rests one frame earlier, so this runs when it is set going again, as the can starts
    // to leave.
    addFrameScript(OUT_FRAME + 1, [this] {
        if (auto* f = fanScreen()) f->hideSprayCan();
    });
}

ServiceBayFan* gasDustSprayer_200::fanScreen() const {
    auto* asset = parentRaw();
    return asset ? dynamic_cast<ServiceBayFan*>(asset->parentRaw()) : nullptr;
}
