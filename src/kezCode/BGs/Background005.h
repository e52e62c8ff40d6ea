#pragma once
// Deep green: a calm green field; the picture alone.
#include "BGs/BackgroundRecord.h"

class Background005 : public BackgroundRecord {
public:
    Background005();
};
