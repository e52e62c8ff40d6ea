/*
 * Plays from construction to `LAST_FRAME`, where a frame script ends it.
 */
#include "reuse/StdFaderOut.h"

#include "display/Event.h"
#include "reuse/DIYGCClass.h"
#include "reuse/GameSymbols.h"

StdFaderOut::StdFaderOut(bool gotoNextFrame)
    : MovieClip(GameSymbols::timeline("StdFaderOut")), gotoNextFrame_(gotoNextFrame) {
    setX(0);
    setY(0);
    addFrameScript(LAST_FRAME, [this] {
        stop();
        // Sent before the removal, while the fader still has parents for the event to bubble
        // through.
        if (gotoNextFrame_) {
            display::Event e(NEXT_FRAME, true);
            dispatchEvent(e);
        }
        DIYGCClass::stopRemoveNull(this);
    });
    play();
}
