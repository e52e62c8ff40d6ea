/*
 * Puts a stop on frame 1 and, for a one-shot part, on its last frame.
 */
#include "clips/PetPartClip.h"

#include "reuse/GameSymbols.h"

PetPartClip::PetPartClip(const std::string& symbol, bool oneShot)
    : MovieClip(GameSymbols::timeline(symbol)) {
    addFrameScript(1, [this] { stop(); });
    // With a single frame the first script already holds it.
    if (oneShot && totalFrames() > 1) addFrameScript(totalFrames(), [this] { stop(); });
}
