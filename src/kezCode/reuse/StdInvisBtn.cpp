/*
 * Stretches an invisible symbol to a given rectangle, and can lay such a rectangle over a control
 * too small to tap.
 */
#include "reuse/StdInvisBtn.h"

#include <algorithm>
#include <cmath>

#include "reuse/GameSymbols.h"

StdInvisBtn::StdInvisBtn(double x, double y, double width, double height)
    : MovieClip(GameSymbols::timeline("StdInvisBtn")) {
    stop();
    setX(x);
    setY(y);
    setWidth(width);
    setHeight(height);
}

void StdInvisBtn::padToFingertip(display::DisplayObjectContainer& control, double least) {
    if (control.getChildByName("fingertipPad")) return;  // padded already
    const auto local = control.boundsIn(&control);
    const auto onStage = control.stageBounds();
    // Without bounds on the stage, or with an empty area, there is no scale to divide by, so the
    // control stays unpadded.
    if (!local || !onStage || local->width <= 0 || local->height <= 0) return;
    // Design px per px of the control's own space, on each axis.
    const double sx = onStage->width / local->width, sy = onStage->height / local->height;
    if (sx <= 0 || sy <= 0) return;
    // A 50 x 50 control shown at 25 x 25 has a scale of 0.5: with `least` 40 the pad is 80 x 80
    // and starts 15 left of and above the art.
    const double w = std::max(local->width, least / sx), h = std::max(local->height, least / sy);
    auto pad = std::make_shared<StdInvisBtn>(local->left() + (local->width - w) / 2,
                                             local->top() + (local->height - h) / 2, w, h);
    pad->setName("fingertipPad");
    control.addChild(pad);
}
