#pragma once
// An invisible hit rectangle laid over artwork: every button of the game is one.
#include "display/MovieClip.h"

class StdInvisBtn : public display::MovieClip {
public:
    StdInvisBtn(double x, double y, double width, double height);

    // Gives a control drawn smaller than a fingertip a hit area of at least `least` design px
    // a side: an invisible rectangle centred on its art, on top of its children, so that a tap
    // on it still reaches the control itself. Call it once the control sits in its place on
    // the stage, whose scale it measures.
    static void padToFingertip(display::DisplayObjectContainer& control, double least = 40);
};
