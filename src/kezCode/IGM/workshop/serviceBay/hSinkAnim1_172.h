#pragma once
// The heat sink off the chip with its paste: at its first frame the paste layer goes to its
// first frame, and at its 15th the clip stops. The new paste shows through a mask that the
// CPU screen moves with the applicator.
#include "display/MovieClip.h"

class hSinkAnim1_172 : public display::MovieClip {
public:
    static constexpr const char* SYMBOL = "ServiceBayHSinkAnim";
    static constexpr int LAST_FRAME = 15;
    hSinkAnim1_172();
};
