#pragma once
// The drawer screen: the pet's battery drawer with its corrosion. The player drags a wipe up
// the drawer; at the top one corrosion kit is spent and the corrosion cleared, and the wipe
// slides back down by itself. From the grab to the top the player is held in the bay.
#include <memory>
#include <string>

#include "IGM/workshop/serviceBay/ServiceBayScreen.h"
#include "display/Geometry.h"

namespace display {
class Event;
class Stage;
}  // namespace display

class ServiceBayDrawer : public ServiceBayScreen {
public:
    static constexpr const char* SYMBOL = "ServiceBayDrawer";
    static constexpr const char* WIPE_KIT = "Repairkit008";
    static constexpr const char* LEAVE_KEY = "servicePageFinishWiping";
    static constexpr double WB_X = -3, WB_Y = -205, WB_W = 0, WB_H = 500;
    static constexpr double startToMoveWipeAt = 240;
    static constexpr double WIPE_TOP = -55;
    static constexpr double WIPE_REST = 305;
    static constexpr double SLIDE_BACK_SPEED = 10;

    ServiceBayDrawer();

    void preSetup();

    kez::Number startPositionForCorrosionMask = 0;
    kez::Number highestPointReachedByWipe = startToMoveWipeAt;
    bool wiping = false;
    bool slidingBack() const { return slidingBack_; }

    std::shared_ptr<display::MovieClip> drawer() const;
    std::shared_ptr<display::Sprite> wipe() const;
    std::shared_ptr<display::DisplayObject> corrosionMask() const;

protected:
    void removeListeners() override;

private:
    void setupMenu();
    void startDragWipe(display::MouseEvent& press);
    void stopDragWipe(display::MouseEvent& release);
    void returnWipe(display::Event& frame);
    void eraseCorrosion(display::Event& frame);
    void refreshCorrosion();
    void gotoServiceMenu(display::MouseEvent& click);
    void endRelease();

    display::Rectangle dragBounds_{WB_X, WB_Y, WB_W, WB_H};
    std::weak_ptr<display::Stage> releaseStage_;
    bool slidingBack_ = false;
};
