/*
 * Keeps a wing's other layers in step with its modification: entering certain frames sends the
 * sibling clips wingInner and decal to matching labels.
 */
#include "clips/CosmeticWingModLayer.h"

#include "KezMain.h"

namespace {
void sendTo(display::DisplayObjectContainer* wing, const char* name, const std::string& label) {
    if (!wing) return;
    if (auto c = wing->getChildByNameAs<display::MovieClip>(name)) c->gotoAndStop(label);
}
}  // namespace

CosmeticWingModLayer::CosmeticWingModLayer(bool left)
    : CosmeticLayer(left ? "CosmeticWingModLeft" : "CosmeticWingModRight",
                    []() -> const std::string& { return KezMain::wingMod; }),
      left_(left) {}

// The base calls this from frame 2 on, after the stop. Frame 4 is partial, so the inner wing shows
// with this side's decal; frame 5 is full, so both are cleared. Frames past 10 leave the siblings
// as they were.
void CosmeticWingModLayer::enteredFrame(int frame) {
    auto* wing = parentRaw();
    const std::string& ownDecal = left_ ? KezMain::wingDecalLeft : KezMain::wingDecalRight;
    const bool partial = frame == 2 || frame == 4 || frame == 10;
    const bool full = frame == 3 || (frame >= 5 && frame <= 9);
    if (partial) {
        sendTo(wing, "wingInner", "show");
        sendTo(wing, "decal", ownDecal);
    } else if (full) {
        sendTo(wing, "wingInner", "hide");
        sendTo(wing, "decal", KezMain::UNMODIFIED_STRING);
    }
    if (left_ && frame == 3)
        if (auto fan = getChildByNameAs<display::MovieClip>("fan")) fan->play();
}
