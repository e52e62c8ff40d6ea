#pragma once
// A dataBit chip that rises and fades over the wallet when bits are paid. It waits on frame 1;
// the owner adds it on top of everything and plays it from frame 2.
#include "display/MovieClip.h"

class DataBitCoinBonus : public display::MovieClip {
public:
    static constexpr int LAST_FRAME = 30;
    DataBitCoinBonus();
    void removeSelf();
};
