#pragma once
// The tutorials sub-menu: a header only, for now.
#include "appMenus/AppMenuSub.h"

class TutorialsMenu : public AppMenuSub {
public:
    TutorialsMenu();
    void setupText();
};
