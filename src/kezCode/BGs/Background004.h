#pragma once
// Night forest: moonlit pines with fireflies, and near pines in front.
#include "BGs/BackgroundRecord.h"

class Background004 : public BackgroundRecord {
public:
    Background004();
};
