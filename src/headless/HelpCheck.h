#pragma once
// Checks of a help page over the screen it explains: its card covers none of the objects the
// page names, and the dimming leaves each of them undimmed.
#include <string>
#include <vector>

#include "display/Stage.h"
#include "headless/LayoutCheck.h"

namespace headless {

// Faults of every help overlay on the stage: "helpCard" where the card lies over an object the
// page explains, "helpDim" where the dimming lies over one, "helpSubject" where the page names
// an object the screen does not have (one it hides for now is fine).
std::vector<LayoutFault> checkHelp(display::Stage& stage);

// The objects the page explains that its CLOSE and DON'T SHOW THIS AGAIN lie over, in the
// corner that page gives them.
std::vector<std::string> helpClusterCovers(display::Stage& stage);

}  // namespace headless
