#pragma once
// The depth overlay of Background002, drawn in front of the pet; artwork only.
#include "BGs/BackgroundArt.h"

class Overlay002 : public BackgroundArt {
public:
    Overlay002();
};
