/*
 * Turns a card over one step per displayed frame, and listens for frames only while a flip is
 * under way.
 */
#include "games/Card.h"

#include "reuse/GameSymbols.h"

Card::Card() : MovieClip(GameSymbols::timeline(SYMBOL)) {
    stop();
}

void Card::startFlip(int frame) {
    steps_ = FLIP_STEPS;
    targetFrame_ = frame;
    // Registering again during a flip keeps the one update it has.
    addEventListener(display::Event::ENTER_FRAME, this, &Card::flip);
}

void Card::flip(display::Event&) {
    if (steps_ <= 0) return;
    --steps_;
    // Steps 9 to 6 give widths 0.6, 0.4, 0.2 and 0; steps 5 to 0 widen from 0 to 1. The picture
    // changes at step 5, while the width is 0.
    setScaleX(steps_ > 5 ? 0.2 * (steps_ - 6) : 0.2 * (5 - steps_));
    if (steps_ == 5) gotoAndStop(targetFrame_);
    if (steps_ == 0) removeEventListener(display::Event::ENTER_FRAME, this, &Card::flip);
}
