#pragma once
// The bubbles in front of the pet on the default background: one group drifting right by code
// on every frame and jumping back to its start at the end of its path.
#include "BGs/AnimatedLayer.h"
#include "display/Event.h"

class OverlayAnim001 : public AnimatedLayer {
public:
    static constexpr double START_X = -536;
    static constexpr double END_X = 3;
    static constexpr double STEP = 0.2;

    OverlayAnim001();
    void moveBubbles(display::Event& e);

protected:
    void stopAnimating() override;
};
