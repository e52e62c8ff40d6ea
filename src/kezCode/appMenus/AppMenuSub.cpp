/*
 * Adds a back button to the shared menu frame; pressing it swaps the sub-menu for a new game menu
 * in the same holder.
 */
#include "appMenus/AppMenuSub.h"

#include "appMenus/GameMenu.h"

AppMenuSub::AppMenuSub(std::shared_ptr<const display::TimelineDescription> timeline)
    : AppMenu(std::move(timeline)) {}

void AppMenuSub::setupBaseMenu() {
    AppMenu::setupBaseMenu();
    backBtn = std::make_shared<StdInvisBtn>(345, 119, 60, 80);
    backBtn->setName("backBtn");
    addChild(backBtn);
    backBtn->addEventListener(display::MouseEvent::CLICK, this, &AppMenuSub::backToMenu);
    setLabel("gameMenuBtnBackTF", "back");
}

void AppMenuSub::backToMenu(display::MouseEvent&) {
    removeListeners();
    // A menu already out of its holder has nowhere to put the game menu.
    if (auto holder = parent()) {
        // The swap uses the holder read before stopAndRemove, since the menu has no parent
        // afterwards.
        gameMenu = std::make_shared<GameMenu>();
        holder->addChild(gameMenu);
    }
    stopAndRemove();
}

void AppMenuSub::removeListeners() {
    if (backBtn)
        backBtn->removeEventListener(display::MouseEvent::CLICK, this, &AppMenuSub::backToMenu);
    // The base still has to take off CLOSE's listener.
    AppMenu::removeListeners();
}
