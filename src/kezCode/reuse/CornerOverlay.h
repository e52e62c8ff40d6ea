#pragma once
// A count badge (its text field `howMany`) for the corner of a tile.
#include <string>

#include "display/MovieClip.h"

class CornerOverlay : public display::MovieClip {
public:
    CornerOverlay(double x, double y, const std::string& name, bool mouseEnabled);
};
