#pragma once
// The five readouts of the install and upgrade pages: heat, power, free space, processor speed
// and memory against the pet's maxima, drawn as they stand at the moment of the redraw.
#include <memory>

#include "display/MovieClip.h"

class SystemStatsWindow {
public:
    SystemStatsWindow() = delete;

    // The window's labels; the reference width W of its bars, measured now.
    static double setUp(const std::shared_ptr<display::MovieClip>& window);
    static void redraw(const std::shared_ptr<display::MovieClip>& window, double fullWidth);
};
