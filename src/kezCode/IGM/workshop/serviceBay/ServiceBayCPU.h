#pragma once
// The CPU screen: the player takes the cooling apart by hand and renews the thermal paste with
// a paste kit: open the panel, pop both latches, slide the cooling stack off, drag the
// applicator down the heat sink, slide the stack back, clip the latches, close the panel. From
// the opening of the panel to its closing the player is held in the bay.
#include <memory>
#include <string>

#include "IGM/workshop/serviceBay/ServiceBayScreen.h"
#include "display/Geometry.h"

namespace display {
class Event;
class Stage;
}  // namespace display

class ServiceBayCPU : public ServiceBayScreen {
public:
    static constexpr const char* SYMBOL = "ServiceBayCPU";
    static constexpr const char* PASTE_KIT = "Repairkit002";
    static constexpr const char* LEAVE_KEY = "servicePageFinishAssemblingCPUCooling";
    static constexpr double CB_X = 74, CB_Y = 67, CB_W = 45, CB_H = 0;
    static constexpr double AB_X = -43, AB_Y = -161, AB_W = 0, AB_H = 312;
    static constexpr double PULLED_OFF_ABOVE = CB_X + 30;
    static constexpr double SEATED_AT_MOST = CB_X + 2;
    static constexpr double RENEWED_BELOW = 143;

    ServiceBayCPU();

    void preSetup();

    int latchesOpen = 0;
    bool coolingSeated = true;
    bool topLatchOpen = false;
    bool bottomLatchOpen = false;
    bool hasBeenSpread = false;

    std::shared_ptr<StdInvisBtn> openCoreAccess, closeCoreAccess;
    display::Rectangle applicatorBounds() const { return appBounds_; }

protected:
    void removeListeners() override;

private:
    void setupMenu();
    void stepThroughCoreAccess(display::MouseEvent& click);
    void removeLatchListeners();
    void addLatchListeners();
    void dragCooling(display::MouseEvent& press);
    void stopDragCooling(display::MouseEvent& release);
    void dragCoolingBack(display::MouseEvent& press);
    void stopDragCoolingBack(display::MouseEvent& release);
    void dragApplicator(display::MouseEvent& press);
    void sortSinkDraggers(display::MouseEvent& click);
    void spreadNewPaste(display::Event& frame);
    void stopDragApplicator(display::MouseEvent& release);
    void gotoServiceMenu(display::MouseEvent& click);
    void listenForRelease(void (ServiceBayCPU::*handler)(display::MouseEvent&));
    void endRelease();
    void toggleLatch(const std::shared_ptr<display::MovieClip>& latch, bool& open);

    display::Rectangle coolBounds_{CB_X, CB_Y, CB_W, CB_H};
    display::Rectangle appBounds_{AB_X, AB_Y, AB_W, AB_H};
    std::weak_ptr<display::Stage> releaseStage_;
    void (ServiceBayCPU::*releaseHandler_)(display::MouseEvent&) = nullptr;
};
