#pragma once
// A coloured button of the Repeater's board: it rests on frame 1 and, played from frame 2, lights
// up once and comes back to rest.
#include <string>

#include "display/MovieClip.h"

class RepeaterPad : public display::MovieClip {
public:
    explicit RepeaterPad(const std::string& symbol);
};
