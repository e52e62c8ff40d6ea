#pragma once
// The stacked cells in the socket: the charger steps it one frame per cell put in; the third
// cell (frame 4) fills the compartment.
#include "display/MovieClip.h"

class battery01Installed : public display::MovieClip {
public:
    battery01Installed();
};
