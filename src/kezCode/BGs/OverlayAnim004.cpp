#include "BGs/OverlayAnim004.h"

OverlayAnim004::OverlayAnim004() : AnimatedLayer("BG004OverlayAnim") {
    // The base rests on frame 1; this layer loops its whole timeline instead.
    addFrameScript(1, {});
    play();
}

void OverlayAnim004::stopAnimating() {
    stop();
}
