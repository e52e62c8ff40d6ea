#pragma once
// Checks of a screen as a player sees it on the stage: text that fits its box, nothing opaque
// over a text or a button, every button answering a tap at its centre, labels on their plates.
#include <string>
#include <vector>

#include "display/Stage.h"

namespace headless {

struct LayoutFault {
    std::string kind;    // "text", "covered", "tap", "plate"
    std::string path;    // the object at fault, from the stage
    std::string detail;  // what is wrong, naming the other object where there is one
    double pixels = 0;   // by how much, in design-space pixels
    std::string describe() const;
};

// The layers the game lays over others on purpose: what lies beneath one of them may be hidden
// by it (a message box, a blocker, a help page, a menu over the game screen).
const std::vector<std::string>& layersOverOthers();

// Every fault of the stage as a window of that many pixels shows it: the design space
// letterboxed at the scale that fits (480 x 800 is scale 1; a 1080 x 1920 phone 2.25), text laid
// out at that scale, taps arriving at whole pixels of the window.
std::vector<LayoutFault> checkLayout(display::Stage& stage, int windowW, int windowH);

}  // namespace headless
