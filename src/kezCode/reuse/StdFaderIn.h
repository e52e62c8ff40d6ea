#pragma once
// A short fade from light that plays once over whatever it is laid on, then removes itself.
#include "display/MovieClip.h"

class StdFaderIn : public display::MovieClip {
public:
    static constexpr int LAST_FRAME = 8;
    StdFaderIn();
};
