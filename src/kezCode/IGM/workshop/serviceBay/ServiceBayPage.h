#pragma once
// What the bay screens need of the service page that hosts them (the parent of their holder):
// the stats window refresh, the kit counters, the way back to the menu and the leave-blocking
// message. The service page implements it.
#include <string>

namespace display {
class MouseEvent;
}

class ServiceBayPage {
public:
    virtual ~ServiceBayPage() = default;
    virtual void refreshSysStatsWindowOnService() = 0;
    // Counts the units of a repair kit and shows them on the current screen's badge `badge`.
    virtual void refreshCount(int badge, const std::string& reference) = 0;
    // The bay menu's group of five activity buttons hands its clicks here.
    virtual void navigateServiceBay(display::MouseEvent& click) = 0;
    virtual void gotoServiceMenu(display::MouseEvent* click) = 0;
    virtual void preventFromLeaving(display::MouseEvent* click) = 0;

    // The counts last written to badges 1 to 3.
    int count1 = 0;
    int count2 = 0;
    int count3 = 0;
    std::string preventFromLeavingMessage;
};
