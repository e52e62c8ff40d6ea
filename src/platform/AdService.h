#pragma once
#include <string>

namespace platform {

// The phone's advertising service. Callers ask isSupported() first and skip every other call
// when it says no.
class AdService {
public:
    virtual ~AdService() = default;
    virtual bool isSupported() const = 0;
    virtual void init(const std::string& unitId, bool childDirected) = 0;
    virtual void setBannerUnitId(const std::string& unitId) = 0;
    // A banner centred horizontally at the bottom of the screen.
    virtual void showBanner() = 0;
    virtual void removeBanner() = 0;
};

}  // namespace platform
