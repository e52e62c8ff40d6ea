#pragma once
// Red orbs: glowing orbs on deep red, with near orbs in front.
#include "BGs/BackgroundRecord.h"

class Background003 : public BackgroundRecord {
public:
    Background003();
};
