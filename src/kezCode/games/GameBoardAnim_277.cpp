/*
 * Waits stopped until played, then starts each pad's own clip from a frame script; a pad that is
 * not found is skipped.
 */
#include "games/GameBoardAnim_277.h"

#include "reuse/GameSymbols.h"

GameBoardAnim_277::GameBoardAnim_277() : MovieClip(GameSymbols::timeline(SYMBOL)) {
    stop();
    addFrameScript(2, [this] {
        for (const char* pad : {"red", "blue", "green", "yellow"})
            if (auto p = getChildByNameAs<display::MovieClip>(pad)) p->gotoAndPlay(2);
    });
    addFrameScript(90, [this] { stop(); });
}
