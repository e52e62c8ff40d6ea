#pragma once
#include <memory>

#include "platform/VibrationService.h"

struct _SDL_Haptic;

namespace platform {

// Vibration through the first SDL haptic device that can rumble; unsupported without one.
class HapticVibration : public VibrationService {
public:
    HapticVibration();
    ~HapticVibration() override;
    HapticVibration(const HapticVibration&) = delete;
    HapticVibration& operator=(const HapticVibration&) = delete;

    bool isSupported() const override { return haptic_ != nullptr; }
    void vibrate(int milliseconds) override;

private:
    _SDL_Haptic* haptic_ = nullptr;
    bool subsystem_ = false;
};

}  // namespace platform
