#pragma once
// The bar rule of the workshop's stats windows: for a value v and a maximum m, r = v / m; the
// bar is floor(W x r) wide and stands on frame floor(100 x r), one more for the speed and space
// bars. A ratio above 1 draws past W; a negative one draws no bar (on the first frame).
#include <memory>

#include "display/MovieClip.h"

class StatsRatioBar {
public:
    StatsRatioBar() = delete;

    static void show(const std::shared_ptr<display::MovieClip>& bar, double value, double maximum,
                     double fullWidth, bool countFromOne);
    // Full width on the first frame: nothing to measure against (no drive, no processor).
    static void showFull(const std::shared_ptr<display::MovieClip>& bar, double fullWidth);
    // The frame for a computed number: below 1 the first, past the end the last.
    static int frameFor(double ratio, bool countFromOne);
    static double widthFor(double ratio, double fullWidth);
};
