#pragma once
// The depth overlay of Background003, drawn in front of the pet; artwork only.
#include "BGs/BackgroundArt.h"

class Overlay003 : public BackgroundArt {
public:
    Overlay003();
};
