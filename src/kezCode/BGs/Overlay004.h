#pragma once
// The depth overlay of Background004, drawn in front of the pet; artwork only.
#include "BGs/BackgroundArt.h"

class Overlay004 : public BackgroundArt {
public:
    Overlay004();
};
