/*
 * Runs the same setup sequence as the square capsule with different numbers.
 */
#include "StasisPodSphere.h"

StasisPodSphere::StasisPodSphere() : StasisPod("StasisPodSphere") {
    registerFrameScripts();
    setThisDimensions(82, -8);
    setBtnDimensions(2, -386, 223, -249, 54, 69);
    addBlocker();
    playThis();
}
