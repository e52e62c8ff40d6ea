/*
 * Moves three named groups a fixed step on each ENTER_FRAME, from construction until stopAnimating
 * removes the listener.
 */
#include "BGs/BackgroundAnim001.h"

BackgroundAnim001::BackgroundAnim001() : AnimatedLayer("BG001Anim") {
    addEventListener(display::Event::ENTER_FRAME, this, &BackgroundAnim001::moveBubbles);
}

void BackgroundAnim001::moveBubbles(display::Event&) {
    // Each rule is tested and applied on its own; a group already taken out is skipped.
    if (auto b = getChildByName("bubbles1"))
        b->setX(b->x() > END_X ? b->x() - BUBBLES1_STEP : START_X);
    // The same 500-unit path as bubbles1, at three times the step: about 1667 frames against 5000.
    if (auto b = getChildByName("bubbles2"))
        b->setX(b->x() > END_X ? b->x() - BUBBLES2_STEP : START_X);
    if (auto b = getChildByName("bubbles3")) {
        if (b->y() > RISE_END_Y) {
            // Equal steps give a 45-degree path: 622 units up in about 6220 frames, ending near x
            // = -278.
            b->setY(b->y() - RISE_STEP);
            b->setX(b->x() + RISE_STEP);
        } else {
            b->setY(RISE_START_Y);
            b->setX(RISE_START_X);
        }
    }
}

void BackgroundAnim001::stopAnimating() {
    removeEventListener(display::Event::ENTER_FRAME, this, &BackgroundAnim001::moveBubbles);
}
