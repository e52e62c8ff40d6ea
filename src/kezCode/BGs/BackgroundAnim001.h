#pragma once
// The bubbles behind the pet on the default background: three groups drifting by code on every
// frame, each jumping back to its start when it reaches the end of its path. Each group's art
// repeats along its path, so the jump is not seen. The rates are per frame.
#include "BGs/AnimatedLayer.h"
#include "display/Event.h"

class BackgroundAnim001 : public AnimatedLayer {
public:
    // bubbles1 and bubbles2 drift left from START_X until they pass END_X.
    static constexpr double START_X = -132;
    static constexpr double END_X = -632;
    static constexpr double BUBBLES1_STEP = 0.1;
    static constexpr double BUBBLES2_STEP = 0.3;
    // bubbles3 rises up and to the right from (RISE_START_X, RISE_START_Y) until above RISE_END_Y.
    static constexpr double RISE_START_X = -900;
    static constexpr double RISE_START_Y = 1100;
    static constexpr double RISE_END_Y = 478;
    static constexpr double RISE_STEP = 0.1;

    BackgroundAnim001();
    // One frame of drift.
    void moveBubbles(display::Event& e);

protected:
    void stopAnimating() override;
};
