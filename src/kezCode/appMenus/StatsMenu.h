#pragma once
// The gameplay stats sub-menu: a header over a scrolling text that is still to come.
#include <memory>

#include "appMenus/AppMenuSub.h"
#include "display/ScrollBar.h"

class StatsMenu : public AppMenuSub {
public:
    StatsMenu();
    void setupText();

    std::shared_ptr<display::ScrollBar> scrollBar;
};
