#pragma once
// The Repeater's end animation: a copy of the board whose four buttons all light up as it
// starts, then fades; it stays on its last frame.
#include "display/MovieClip.h"

class GameBoardAnim_277 : public display::MovieClip {
public:
    static constexpr const char* SYMBOL = "RepeaterEndAnim";
    GameBoardAnim_277();
};
