#pragma once
// Pale yellow pattern: a grid of dots and diamonds; the picture alone.
#include "BGs/BackgroundRecord.h"

class Background007 : public BackgroundRecord {
public:
    Background007();
};
