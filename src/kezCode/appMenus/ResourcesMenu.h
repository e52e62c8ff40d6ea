#pragma once
// Seven buttons, each opening one web page of the game or its maker. Each button is named by
// the address it opens.
#include <memory>
#include <string>
#include <vector>

#include "appMenus/AppMenuSub.h"

class ResourcesMenu : public AppMenuSub {
public:
    ResourcesMenu();

    void setupButtonText();
    void setupMainMenuButtons();
    void callLink(display::MouseEvent& event);
    void removeListeners() override;

    std::shared_ptr<StdInvisBtn> resourceBtn;
    double menuBtnX = 145;
    double menuBtnY = 0;
    double menuBtnOffset = 55;
    double menuBtnW = 190;
    double menuBtnH = 44;
    // The link settings, top to bottom: hints, video channel, social page, microblog, the
    // maker's site, more games, the shop.
    std::vector<std::string> buttonNames;
};
