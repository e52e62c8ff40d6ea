#pragma once
// The default background: the lab, with drifting bubbles and a bench in front.
#include "BGs/BackgroundRecord.h"

class Background001 : public BackgroundRecord {
public:
    Background001();
};
