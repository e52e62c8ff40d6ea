#include "reuse/CornerOverlay.h"

#include "reuse/GameSymbols.h"

CornerOverlay::CornerOverlay(double x, double y, const std::string& name, bool mouseEnabled)
    : MovieClip(GameSymbols::timeline("CornerOverlay")) {
    setName(name);
    setX(x);
    setY(y);
    // A badge that catches no taps lets them through, its text included, to what lies beneath.
    setMouseEnabled(mouseEnabled);
    setMouseChildren(mouseEnabled);
}
