#pragma once
// The board's reflow animation: rests on frame 1; started at frame 2 it clears the board's dry
// joints at frame 30 and ends the reflow at frame 60. Its parent is the board's `asset`, so
// the board screen is two levels up.
#include "display/MovieClip.h"

class ServiceBayBoard;

class hotLines_139 : public display::MovieClip {
public:
    static constexpr const char* SYMBOL = "ServiceBayHotLines";
    static constexpr int CLEAR_FRAME = 30;
    static constexpr int END_FRAME = 60;
    hotLines_139();

private:
    ServiceBayBoard* board() const;
};
