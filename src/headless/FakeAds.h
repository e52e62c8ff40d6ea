#pragma once
#include <string>
#include <vector>

#include "platform/AdService.h"

namespace headless {

// Reports support and records the calls, in order, as readable lines ("init unit true",
// "unit unit", "show", "remove").
class FakeAds : public platform::AdService {
public:
    bool isSupported() const override { return supported; }
    void init(const std::string& unitId, bool childDirected) override;
    void setBannerUnitId(const std::string& unitId) override;
    void showBanner() override;
    void removeBanner() override;

    bool supported = true;
    bool bannerShown = false;
    std::vector<std::string> calls;
};

}  // namespace headless
