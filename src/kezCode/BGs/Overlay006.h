#pragma once
// The depth overlay of Background006, drawn in front of the pet; artwork only.
#include "BGs/BackgroundArt.h"

class Overlay006 : public BackgroundArt {
public:
    Overlay006();
};
