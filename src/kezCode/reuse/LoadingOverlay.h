#pragma once
// A turning ring over a dimmed screen that swallows every tap while something is being written.
#include "display/MovieClip.h"

class LoadingOverlay : public display::MovieClip {
public:
    LoadingOverlay(double x, double y);
    void removeThis();
};
