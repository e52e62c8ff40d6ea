#pragma once
// The burst of a Gem Drop gem: 20 frames, four for each kind (kind k plays 4k - 3 to 4k). At
// the end of its four frames it stops and leaves the layer that holds it.
#include "display/MovieClip.h"

class GemPlode : public display::MovieClip {
public:
    static constexpr int FRAMES_PER_KIND = 4;
    GemPlode();

    static int firstFrameOf(int kind) { return FRAMES_PER_KIND * (kind - 1) + 1; }
};
