#pragma once
// In orbit: a ringed planet among stars, with near rocks in front.
#include "BGs/BackgroundRecord.h"

class Background006 : public BackgroundRecord {
public:
    Background006();
};
