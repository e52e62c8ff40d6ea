#pragma once

namespace platform {

// Vibration of the device. A new vibration replaces the one running.
class VibrationService {
public:
    virtual ~VibrationService() = default;
    virtual bool isSupported() const = 0;
    virtual void vibrate(int milliseconds) = 0;
};

}  // namespace platform
