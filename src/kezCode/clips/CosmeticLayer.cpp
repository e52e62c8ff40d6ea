/*
 * Sends a timeline to the frame named by a slot, then has each later frame stop, run the given
 * action and call the subclass hook, in that order.
 */
#include "clips/CosmeticLayer.h"

#include "reuse/GameSymbols.h"

CosmeticLayer::CosmeticLayer(const std::string& symbol, Slot slot, Action action)
    : MovieClip(GameSymbols::timeline(symbol)), slot_(std::move(slot)), action_(std::move(action)) {
    addFrameScript(1, [this] {
        stop();
        // The slot is read anew each time this script runs, not stored at construction.
        if (slot_) gotoAndStop(slot_());
    });
    for (int f = 2; f <= totalFrames(); ++f)
        addFrameScript(f, [this, f] {
            stop();
            if (action_) action_(*this, f);
            enteredFrame(f);
        });
}
