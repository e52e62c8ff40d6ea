#pragma once
// The drawer's compartment: empty on frame 1, the four stackable cells on frames 2 to 5
// ("Battery01" to "Battery04"), the seven single batteries on 6 to 12, each of which fills it.
#include "display/MovieClip.h"

class batterySocket : public display::MovieClip {
public:
    batterySocket();
};
