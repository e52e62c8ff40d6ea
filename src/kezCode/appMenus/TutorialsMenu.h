#pragma once
// The tutorials sub-menu: the menu frame with BACK and its header, TUTORIALS, and nothing else.
#include "appMenus/AppMenuSub.h"

class TutorialsMenu : public AppMenuSub {
public:
    TutorialsMenu();
    void setupText();
};
