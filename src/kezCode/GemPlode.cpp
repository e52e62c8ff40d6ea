/*
 * Plays one kind's burst, then takes itself off its parent.
 */
#include "GemPlode.h"

#include "reuse/GameSymbols.h"

GemPlode::GemPlode() : MovieClip(GameSymbols::timeline("GemDropPlode")) {
    stop();
    setMouseEnabled(false);
    // Scripts sit on each kind's last frame: 4, 8, 12, 16, 20.
    for (int end = FRAMES_PER_KIND; end <= totalFrames(); end += FRAMES_PER_KIND)
        addFrameScript(end, [this] {
            stop();
            if (auto holder = parent()) holder->removeChild(this);
        });
}
