/*
 * Holds the wrapper on frame 1 at its standard place; teardown stops the clips, removes them, then
 * lets go of mivElements.
 */
#include "mivTypes/SVSynthMIV.h"

#include "KezMain.h"
#include "reuse/DIYGCClass.h"

SVSynthMIV::SVSynthMIV() {
    addFrameScript(1, [this] { stop(); });
    setX(KezMain::STANDARD_VARIANT_X);
    setY(KezMain::STANDARD_VARIANT_Y);
}

void SVSynthMIV::removeThisPlease() {
    DIYGCClass::properlyStopMCs(this);
    DIYGCClass::properlyRemoveMCs(this);
    mivElements.reset();
}
