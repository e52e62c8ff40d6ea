#pragma once
// The square capsule, for adult and mature pets.
#include "StasisPod.h"

class StasisPodCube : public StasisPod {
public:
    StasisPodCube();
};
