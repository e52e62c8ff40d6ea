#pragma once
// The pet's battery drawer: shut on frame 1, opening over frames 2 to 30, closing over 31 to
// 60. It reports each stage of its travel to the life-stage clip that holds it.
#include "display/MovieClip.h"

class synth_chargerDrawerAnimation : public display::MovieClip {
public:
    static constexpr int OPEN_FRAME = 30;
    static constexpr int SHUT_FRAME = 60;
    synth_chargerDrawerAnimation();
};
