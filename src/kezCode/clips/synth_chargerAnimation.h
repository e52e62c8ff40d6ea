#pragma once
// The recharge cable: detached on frame 1; played from frame 2 it plugs in and, at frame 24,
// tells the life-stage clip that a recharge may begin.
#include "display/MovieClip.h"

class synth_chargerAnimation : public display::MovieClip {
public:
    static constexpr int ATTACHED_FRAME = 24;
    synth_chargerAnimation();
};
