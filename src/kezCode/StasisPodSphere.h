#pragma once
// The round capsule, for larva and young pets.
#include "StasisPod.h"

class StasisPodSphere : public StasisPod {
public:
    StasisPodSphere();
};
