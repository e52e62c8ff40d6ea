#pragma once
// The thin wrapper over the phone's advertising service. Every call but the interstitial hook
// first asks the service whether it runs on this device and does nothing when it does not.
class AdsController {
public:
    // Starts the service with the game's advert unit, for content directed at children.
    void init();
    // A banner centred at the bottom of the screen, while a mini-game plays.
    static void addBanner();
    static void destroyBanner();
    // The game shows no interstitial adverts; the countdown's hook does nothing.
    static void addInterstitial();
};
