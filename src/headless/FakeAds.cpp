/*
 * Each call appends one line to `calls`, so their order can be checked; showing and removing also
 * switch bannerShown, whatever `supported` says.
 */
#include "headless/FakeAds.h"

namespace headless {

void FakeAds::init(const std::string& unitId, bool childDirected) {
    calls.push_back("init " + unitId + (childDirected ? " true" : " false"));
}

void FakeAds::setBannerUnitId(const std::string& unitId) {
    calls.push_back("unit " + unitId);
}

void FakeAds::showBanner() {
    bannerShown = true;
    calls.push_back("show");
}

void FakeAds::removeBanner() {
    bannerShown = false;
    calls.push_back("remove");
}

}  // namespace headless
