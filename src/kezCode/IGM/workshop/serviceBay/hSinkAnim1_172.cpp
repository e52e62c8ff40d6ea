/*
 * Prepares the heat sink clip, whose scripts reset the paste layer and stop at the end.
 */
#include "IGM/workshop/serviceBay/hSinkAnim1_172.h"

#include "reuse/GameSymbols.h"

namespace {

std::shared_ptr<display::MovieClip> clipIn(display::DisplayObjectContainer* holder,
                                           const char* name) {
    // Accepting a null holder lets lookups be chained without a check at each level.
    return holder ? holder->getChildByNameAs<display::MovieClip>(name) : nullptr;
}

}  // namespace

hSinkAnim1_172::hSinkAnim1_172() : MovieClip(GameSymbols::timeline(SYMBOL)) {
    addFrameScript(1, [this] {
        auto sink = clipIn(this, "hSink");
        if (auto paste = clipIn(sink.get(), "tPaste")) paste->gotoAndStop(1);
    });
    addFrameScript(LAST_FRAME, [this] { stop(); });
    auto sink = clipIn(this, "hSink");
    if (sink) {
        auto fresh = sink->getChildByName("freshPaste");
        auto mask = sink->getChildByName("tPasteMask");
        // With either part missing, the fresh paste is left without a mask.
        if (fresh && mask) fresh->setMask(mask);
    }
    if (auto applicator = clipIn(this, "applicator")) applicator->stop();
}
