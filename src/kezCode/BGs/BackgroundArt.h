#pragma once
// A layer of a background drawn as one still picture: it shows its symbol's first frame and
// rests there.
#include <string>

#include "display/MovieClip.h"

class BackgroundArt : public display::MovieClip {
public:
    explicit BackgroundArt(const std::string& symbol);
};
