/*
 * Ties the reflow animation to the board screen, which it calls at two set frames as it plays.
 */
#include "IGM/workshop/serviceBay/hotLines_139.h"

#include "IGM/workshop/serviceBay/ServiceBayBoard.h"
#include "reuse/GameSymbols.h"

hotLines_139::hotLines_139() : MovieClip(GameSymbols::timeline(SYMBOL)) {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(CLEAR_FRAME, [this] {
        if (auto* b = board()) b->clearDryJoints();
    });
    // This script does not stop the clip; only the one on frame 1 does.
    addFrameScript(END_FRAME, [this] {
        if (auto* b = board()) b->resetReflowBoolean();
    });
}

ServiceBayBoard* hotLines_139::board() const {
    auto* asset = parentRaw();
    return asset ? dynamic_cast<ServiceBayBoard*>(asset->parentRaw()) : nullptr;
}
