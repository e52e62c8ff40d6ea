#include "BGs/BackgroundAnim004.h"

BackgroundAnim004::BackgroundAnim004() : AnimatedLayer("BG004Anim") {
    // The base rests on frame 1; this layer loops its whole timeline instead.
    addFrameScript(1, {});
    play();
}

void BackgroundAnim004::stopAnimating() {
    stop();
}
