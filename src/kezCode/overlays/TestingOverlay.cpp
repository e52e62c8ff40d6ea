/*
 * Writes the frame rate and memory figures into two text fields looked up by name on each call,
 * skipping a field that is not there.
 */
#include "overlays/TestingOverlay.h"

#include <cmath>

#include "KezMain.h"
#include "display/TextField.h"
#include "reuse/GameSymbols.h"
#include "reuse/TextJoins.h"

TestingOverlay::TestingOverlay() : MovieClip(GameSymbols::timeline("TestingOverlay")) {
    stop();
    setName("testingOverlay");
    setMouseEnabled(false);
    setMouseChildren(false);
}

void TestingOverlay::showFrameRate(double framesPerSecond) {
    if (auto tf = getChildByNameAs<display::TextField>("fpsText"))
        tf->setText("FPS = " + TextJoins::numberText(std::round(framesPerSecond)));
}

void TestingOverlay::showMemory(double bytes) {
    // Unlike the frame rate, the quotient is passed on without rounding here.
    if (auto tf = getChildByNameAs<display::TextField>("memText"))
        tf->setText("MEM USE = " + TextJoins::numberText(bytes / KezMain::NUMBER_TO_DIVIDE_MEM_BY) +
                    " MB");
}
