#pragma once
// The fan screen: the pet's two fans under a sliding cover, dusty by the dust build-up. Slid
// open, the cover brings out a can of gas duster; each click on the can spends a kit and
// clears the dust. From the first press on the cover until it is released shut the player is
// held in the bay.
#include <memory>
#include <string>

#include "IGM/workshop/serviceBay/ServiceBayScreen.h"
#include "display/Geometry.h"

namespace display {
class Event;
class Stage;
}  // namespace display

class ServiceBayFan : public ServiceBayScreen {
public:
    static constexpr const char* SYMBOL = "ServiceBayFan";
    static constexpr const char* DUSTER_KIT = "Repairkit001";
    static constexpr const char* LEAVE_KEY = "serviceBayDontLeaveFan";
    static constexpr double FB_X = 10, FB_Y = 15, FB_W = 200, FB_H = 0;
    static constexpr double SHUT_BELOW = FB_X + 4;
    static constexpr double CAN_OUT_ABOVE = 200;
    static constexpr double CAN_AWAY_BELOW = 180;

    ServiceBayFan();

    void preSetup();
    // The spray-can clip calls these from its frames.
    void showSprayCan();
    void hideSprayCan();

    bool sprayCanVisible = false;

protected:
    void removeListeners() override;

private:
    void setupMenu();
    void refreshDust();
    void startDragCover(display::MouseEvent& press);
    void stopDragCover(display::MouseEvent& release);
    void checkIfWeCanLeave();
    void handleSprayCan(display::Event& frame);
    void showSpray(display::MouseEvent& press);
    void hideSpray(display::MouseEvent& release);
    void useSprayCan(display::MouseEvent& click);
    void gotoServiceMenu(display::MouseEvent& click);
    void endRelease();
    void spinFans(bool spin);

    display::Rectangle dragBounds_{FB_X, FB_Y, FB_W, FB_H};
    std::weak_ptr<display::Stage> releaseStage_;
};
