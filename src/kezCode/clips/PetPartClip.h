#pragma once
// A part of the pet's body that others drive frame by frame (the gaze, the nub slot, the inner
// wing, the expelled battery, the caddies): it rests on frame 1 until sent elsewhere. A one-shot
// part (the death masks, the pop) also holds its last frame once played.
#include <string>

#include "display/MovieClip.h"

class PetPartClip : public display::MovieClip {
public:
    PetPartClip(const std::string& symbol, bool oneShot);
};
