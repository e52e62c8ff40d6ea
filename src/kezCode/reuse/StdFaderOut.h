#pragma once
// A short fade to dark that plays once and removes itself; made with true it first tells the
// pieces above it, with the bubbling event "nextFrame", that the screen may move on.
#include "display/MovieClip.h"

class StdFaderOut : public display::MovieClip {
public:
    static constexpr int LAST_FRAME = 7;
    static constexpr const char* NEXT_FRAME = "nextFrame";
    explicit StdFaderOut(bool gotoNextFrame);

private:
    bool gotoNextFrame_;
};
