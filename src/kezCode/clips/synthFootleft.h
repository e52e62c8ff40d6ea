#pragma once
// The left foot, holding a colour layer `tint` and a modification layer `mod`; the colour layer
// stays hidden on this foot whatever colour is worn.
#include "display/MovieClip.h"

class synthFootleft : public display::MovieClip {
public:
    synthFootleft();
};
