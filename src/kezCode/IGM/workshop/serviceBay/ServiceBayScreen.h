#pragma once
// The base of the service bay's screens (the menu and the activity screens): the three kit
// badges the page writes counts into, the rules every screen shares for kits and bonuses, and
// the close the page calls.
#include <memory>
#include <string>

#include "KezTypes.h"
#include "display/MovieClip.h"
#include "reuse/CornerOverlay.h"

class ServiceBayPage;

class ServiceBayScreen : public display::MovieClip {
public:
    static constexpr double BADGE_Y = 461;

    std::shared_ptr<CornerOverlay> cornerCount1;
    std::shared_ptr<CornerOverlay> cornerCount2;
    std::shared_ptr<CornerOverlay> cornerCount3;

    // The page calls it to close the screen: listeners dropped, clips stopped, tree detached.
    void closeThis();
    // A coin animation on top of the whole display, played from its second frame.
    void addCoinsAnimation();

    // The service page two levels up, or null.
    ServiceBayPage* page() const;

protected:
    explicit ServiceBayScreen(const std::string& symbol);
    virtual void removeListeners() {}

    // Creates, adds and scales the three badges at y 461 and the x given.
    void addBadges(double x1, double x2, double x3);
    // Takes the first unit of a kit out of the repair-kit list and recounts its badge.
    void spendKit(const std::string& reference, int badge);
    // Pays `bonus` with the coin animation when `before` lies strictly inside (low, high).
    void payBonusInBand(kez::Number before, kez::Number low, kez::Number high, kez::Number bonus);
    // A message box on top of the display with a catalogue text.
    void showMessage(const std::string& key);

private:
    bool closed_ = false;
};
