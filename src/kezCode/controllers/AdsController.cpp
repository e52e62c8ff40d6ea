/*
 * Passes banner calls on to the platform's advertising service, fetched anew on each call, and
 * returns early where it is not supported.
 */
#include "controllers/AdsController.h"

#include "KezMain.h"
#include "platform/Services.h"

void AdsController::init() {
    auto& ads = *platform::services().ads;
    if (!ads.isSupported()) return;
    ads.init(KezMain::ADD_UNIT_ID_1, true);
}

void AdsController::addBanner() {
    auto& ads = *platform::services().ads;
    if (!ads.isSupported()) return;
    // The unit is set before each show, so the banner does not lean on init for it.
    ads.setBannerUnitId(KezMain::ADD_UNIT_ID_1);
    ads.showBanner();
}

void AdsController::destroyBanner() {
    auto& ads = *platform::services().ads;
    if (!ads.isSupported()) return;
    ads.removeBanner();
}

void AdsController::addInterstitial() {}
