#pragma once
// An invisible hit rectangle laid over artwork: every button of the game is one.
#include "display/MovieClip.h"

class StdInvisBtn : public display::MovieClip {
public:
    StdInvisBtn(double x, double y, double width, double height);
};
