#pragma once
// The depth overlay of Background001, drawn in front of the pet; artwork only.
#include "BGs/BackgroundArt.h"

class Overlay001 : public BackgroundArt {
public:
    Overlay001();
};
