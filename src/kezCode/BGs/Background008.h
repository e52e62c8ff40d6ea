#pragma once
// Nebula detritus: clouds of colour and tumbling shards; the picture alone.
#include "BGs/BackgroundRecord.h"

class Background008 : public BackgroundRecord {
public:
    Background008();
};
