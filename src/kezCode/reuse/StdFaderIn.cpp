/*
 * Plays its timeline from construction on and hands itself to `stopRemoveNull` at frame
 * `LAST_FRAME`.
 */
#include "reuse/StdFaderIn.h"

#include "reuse/DIYGCClass.h"
#include "reuse/GameSymbols.h"

StdFaderIn::StdFaderIn() : MovieClip(GameSymbols::timeline("StdFaderIn")) {
    setX(0);
    setY(0);
    addFrameScript(LAST_FRAME, [this] { DIYGCClass::stopRemoveNull(this); });
    play();
}
