#pragma once
// The base of the service bay's screens (the menu and the activity screens): the three kit
// badges the page writes counts into, the rules every screen shares for kits and bonuses, and
// the close the page calls.
#include <memory>
#include <string>

#include "KezTypes.h"
#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "reuse/BlockerForServiceBay.h"
#include "reuse/CornerOverlay.h"
#include "reuse/StdInvisBtn.h"

class MessageBox;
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
    // A part of the screen's `asset` clip by a dotted path of names ("cooling.fan"), or null;
    // assetPart wants a clip.
    std::shared_ptr<display::DisplayObject> assetObject(const std::string& path) const;
    std::shared_ptr<display::MovieClip> assetPart(const std::string& path) const;

    // The activity screens' BACK TO SERVICE MENU control and the blocker that holds the
    // player while an activity is under way.
    std::shared_ptr<StdInvisBtn> backBtn;
    std::shared_ptr<BlockerForServiceBay> assetBlocker;
    std::shared_ptr<MessageBox> newMsg;
    bool holdingPlayer() const { return holding_; }

protected:
    explicit ServiceBayScreen(const std::string& symbol);
    virtual void removeListeners() {}

    // Creates, adds and scales the three badges at y 461 and the x given.
    void addBadges(double x1, double x2, double x3);
    // Takes the first unit of a kit out of the repair-kit list and recounts its badge.
    void spendKit(const std::string& reference, int badge);
    // Takes the first unit of a kit out of the repair-kit list, without a recount.
    static void removeKitUnit(const std::string& reference);
    // Pays `bonus` with the coin animation when `before` lies strictly inside (low, high).
    void payBonusInBand(kez::Number before, kez::Number low, kez::Number high, kez::Number bonus);
    // Pays `bonus` as earned income, with the coin sound and the coin animation.
    void payBonus(kez::Number bonus);
    // A message box on top of the display with a catalogue text (or with markup).
    void showMessage(const std::string& key);
    void showMarkup(const std::string& markup);

    // Writes "BACK TO SERVICE MENU" and the tip, and makes the back control (not yet wired).
    void addBackAndTip(const std::string& tipKey);
    // The blocker on top of the whole display, hidden and taking no presses.
    void layBlocker();
    // Shows the blocker and lets a click on it show the page's leave-blocking text, or takes
    // it down again.
    void holdPlayer(bool hold);
    // The page's leave-blocking text is this screen's own.
    void setLeaveMessage(const std::string& key);

private:
    void onBlocker(display::MouseEvent& click);
    bool closed_ = false;
    bool holding_ = false;
};
