#pragma once
// A full-screen invisible blocker under the controls of a service-bay job.
#include "display/MovieClip.h"

class BlockerForServiceBay : public display::MovieClip {
public:
    BlockerForServiceBay();
};
