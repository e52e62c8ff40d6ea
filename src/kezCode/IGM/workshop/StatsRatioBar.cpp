/*
 * Turns a value and its maximum into a bar's width and frame, guarding both against ratios that
 * are not finite.
 */
#include "IGM/workshop/StatsRatioBar.h"

#include <cmath>

int StatsRatioBar::frameFor(double ratio, bool countFromOne) {
    const double f = std::floor(100 * ratio) + (countFromOne ? 1 : 0);
    // Catches 0 / 0 and division by zero as well as small or negative ratios.
    if (!std::isfinite(f) || f < 1) return 1;
    // Keeps the cast within int range.
    if (f > 1e6) return 1000000;
    return static_cast<int>(f);
}

double StatsRatioBar::widthFor(double ratio, double fullWidth) {
    const double w = std::floor(fullWidth * ratio);
    return std::isfinite(w) && w > 0 ? w : 0;
}

void StatsRatioBar::show(const std::shared_ptr<display::MovieClip>& bar, double value,
                         double maximum, double fullWidth, bool countFromOne) {
    if (!bar) return;
    const double r = value / maximum;
    bar->setWidth(widthFor(r, fullWidth));
    bar->gotoAndStop(frameFor(r, countFromOne));
}

void StatsRatioBar::showFull(const std::shared_ptr<display::MovieClip>& bar, double fullWidth) {
    if (!bar) return;
    bar->setWidth(fullWidth);
    bar->gotoAndStop(1);
}
