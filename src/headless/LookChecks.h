#pragma once
// Checks of how a screen reads and how it takes a fingertip, beside those of LayoutCheck: room
// round every label on its button, the contrast of every text against what lies behind it, and
// hit areas big enough for a finger that do not overlap.
#include <vector>

#include "display/Stage.h"
#include "headless/LayoutCheck.h"
#include "headless/TextInk.h"

namespace headless {

constexpr double LABEL_ROOM = 3;        // design px between a label's ink and its plate's edge
constexpr double CONTRAST_LARGE = 3;    // text of 14 px and more
constexpr double CONTRAST_SMALL = 4.5;  // body text below 14 px
constexpr double FINGERTIP = 40;        // design px, the least side of a button's hit area

// "room": a button's label whose ink comes closer than LABEL_ROOM to the edge of its plate or to
// its icon (anything on the plate that is not the plate's own flat colour).
std::vector<LayoutFault> checkLabelRoom(const TextShots& shots);
// "contrast": a text whose colour against what lies behind its glyphs is below the least ratio.
std::vector<LayoutFault> checkContrast(const TextShots& shots);
// "target": a button that answers taps with a hit area under FINGERTIP on a side, or whose hit
// area overlaps another answering button's.
std::vector<LayoutFault> checkTargets(display::Stage& stage, int windowW, int windowH);

}  // namespace headless

namespace headless {

// All three, appended to `faults`.
void appendLookChecks(display::Stage& stage, int windowW, int windowH,
                      std::vector<LayoutFault>& faults);

}  // namespace headless
