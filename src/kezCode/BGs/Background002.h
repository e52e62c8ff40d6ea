#pragma once
// Morning yellow: a sunrise over hills, with the near hills in front.
#include "BGs/BackgroundRecord.h"

class Background002 : public BackgroundRecord {
public:
    Background002();
};
