/*
 * Hands the base class its symbol, measures and button place, then plays.
 */
#include "StasisPodCube.h"

StasisPodCube::StasisPodCube() : StasisPod("StasisPodCube") {
    registerFrameScripts();
    setThisDimensions(115, 34);
    setBtnDimensions(-30, -426, 183, -332, 54, 69);
    addBlocker();
    playThis();
}
