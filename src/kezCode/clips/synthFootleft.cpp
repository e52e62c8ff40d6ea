/*
 * Stops on frame 1 and hides the tint child there, if the foot has one.
 */
#include "clips/synthFootleft.h"

#include "reuse/GameSymbols.h"

synthFootleft::synthFootleft() : MovieClip(GameSymbols::timeline("CosmeticFootLeft")) {
    addFrameScript(1, [this] {
        stop();
        if (auto tint = getChildByName("tint")) tint->setVisible(false);
    });
}
