/*
 * Holds the clip on frame 1 by a stop and a frame script, which BackgroundAnim004 clears so that
 * it can loop.
 */
#include "BGs/BackgroundArt.h"

#include "reuse/GameSymbols.h"

BackgroundArt::BackgroundArt(const std::string& symbol) : MovieClip(GameSymbols::timeline(symbol)) {
    addFrameScript(1, [this] { stop(); });
    stop();
}
