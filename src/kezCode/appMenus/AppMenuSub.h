#pragma once
// The frame of every menu the game menu opens: the app menu frame and BACK, which puts a fresh
// game menu in the sub-menu's place. The artwork adds the back label `gameMenuBtnBackTF`.
#include <memory>

#include "appMenus/AppMenu.h"

class GameMenu;

class AppMenuSub : public AppMenu {
public:
    explicit AppMenuSub(std::shared_ptr<const display::TimelineDescription> timeline);

    void setupBaseMenu() override;
    // Sends nothing: the icons stay hidden and the new game menu takes over the duty.
    void backToMenu(display::MouseEvent& event);
    void removeListeners() override;

    std::shared_ptr<StdInvisBtn> backBtn;
    std::shared_ptr<GameMenu> gameMenu;
};
