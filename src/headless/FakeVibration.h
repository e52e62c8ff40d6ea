#pragma once
#include <vector>

#include "platform/VibrationService.h"

namespace headless {

// Reports support and records the length of every vibration asked for.
class FakeVibration : public platform::VibrationService {
public:
    bool isSupported() const override { return supported; }
    void vibrate(int milliseconds) override { pulses.push_back(milliseconds); }

    bool supported = true;
    std::vector<int> pulses;
};

}  // namespace headless
