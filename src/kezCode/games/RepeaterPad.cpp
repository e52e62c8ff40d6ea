/*
 * Builds a pad's timeline and halts it whenever it reaches frame 1.
 */
#include "games/RepeaterPad.h"

#include "reuse/GameSymbols.h"

RepeaterPad::RepeaterPad(const std::string& symbol) : MovieClip(GameSymbols::timeline(symbol)) {
    stop();
    addFrameScript(1, [this] { stop(); });
}
