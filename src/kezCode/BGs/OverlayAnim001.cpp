/*
 * Shifts bubbles4 right by 0.2 on each ENTER_FRAME until stopAnimating; the 539 units from -536 to
 * 3 take about 2695 frames.
 */
#include "BGs/OverlayAnim001.h"

OverlayAnim001::OverlayAnim001() : AnimatedLayer("BG001OverlayAnim") {
    addEventListener(display::Event::ENTER_FRAME, this, &OverlayAnim001::moveBubbles);
}

void OverlayAnim001::moveBubbles(display::Event&) {
    if (auto b = getChildByName("bubbles4")) b->setX(b->x() < END_X ? b->x() + STEP : START_X);
}

void OverlayAnim001::stopAnimating() {
    removeEventListener(display::Event::ENTER_FRAME, this, &OverlayAnim001::moveBubbles);
}
