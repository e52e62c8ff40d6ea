#pragma once
// A screen that shows the shared widgets at work, played by the game command until the game's
// own screens take over: quality buttons, an on/off switch, message boxes, the coin bonus, the
// high-score banner, the loading overlay and a gallery snapshot.
#include <memory>

#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "display/Timer.h"
#include "reuse/CornerOverlay.h"
#include "reuse/LargeGalleryPic.h"
#include "reuse/LoadingOverlay.h"

class WidgetShowcase : public display::MovieClip {
public:
    WidgetShowcase();

    // The greeting the screen opens with, once it is on the stage.
    void greet();

private:
    void addButton(double x, double y, double w, double h, const char* name);
    void onTap(display::MouseEvent& e);
    void onLoadingDone(display::Event& e);
    void closeLargePic(display::MouseEvent& e);
    void onSnapshotDue(display::Event& e);
    void takeSnapshot();
    void showSwitch();

    bool switchOn_ = true;
    std::weak_ptr<CornerOverlay> switchState_;
    std::weak_ptr<LoadingOverlay> loading_;
    std::weak_ptr<LargeGalleryPic> largePic_;
    std::shared_ptr<display::Timer> loadingTimer_;
    std::shared_ptr<display::Timer> snapshotTimer_;
};
