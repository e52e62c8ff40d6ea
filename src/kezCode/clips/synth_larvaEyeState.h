#pragma once
// The eyes' expression, child `eyeState` of the head's `eyes`: one labelled frame per
// expression, each with its own drawing `eyeInstance`. Entering a frame has the pet display
// tint the new drawing in the worn eye colour.
#include "display/MovieClip.h"

class synth_larvaEyeState : public display::MovieClip {
public:
    synth_larvaEyeState();
};
