#pragma once
// The face of an on or off switch, labelled "ON" or "OFF" from the catalogue.
#include "display/MovieClip.h"

class StandardOnOffBtn : public display::MovieClip {
public:
    StandardOnOffBtn(double x, double y, bool isOn);
};
