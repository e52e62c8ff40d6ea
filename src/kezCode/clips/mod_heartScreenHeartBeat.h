#pragma once
// The heart screen of the body modification "CosmeticBodyMod001": four segments labelled
// "young", "adult", "mature" and "death"; the segment of the current life stage repeats (the
// beat), and "death" plays once and holds its last frame.
#include "display/MovieClip.h"

class mod_heartScreenHeartBeat : public display::MovieClip {
public:
    static constexpr int LAST_FRAME = 225;
    mod_heartScreenHeartBeat();
};
