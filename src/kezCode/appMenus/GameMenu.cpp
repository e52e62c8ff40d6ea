/*
 * Builds a column of named invisible buttons and swaps this menu for the sub-menu whose button is
 * tapped. The constructor places the buttons in the child named "buttons" and hangs one click
 * listener on that holder. getSubMenu then tells the buttons apart by name, adds the chosen menu
 * to this menu's parent, and takes this menu down last.
 */
#include "appMenus/GameMenu.h"

#include "appMenus/BackgroundMenu.h"
#include "appMenus/FacebookMenu.h"
#include "appMenus/GalleryMenu.h"
#include "appMenus/ResourcesMenu.h"
#include "appMenus/RestartMenu.h"
#include "appMenus/StatsMenu.h"
#include "appMenus/TutorialsMenu.h"
#include "reuse/GameSymbols.h"

GameMenu::GameMenu() : AppMenu(GameSymbols::timeline("GameMenu")) {
    setupBaseMenu();
    setupButtonText();
    setupMainMenuButtons();
}

void GameMenu::setupButtonText() {
    setLabel("gameMenuBtnGalleryTF", "gameMenuBtnGallery");
    setLabel("gameMenuBtnBackgroundTF", "gameMenuBtnBackground");
    setLabel("gameMenuBtnFacebookTF", "gameMenuBtnFacebook");
    setLabel("gameMenuBtnRestartTF", "gameMenuBtnRestart");
    setLabel("gameMenuBtnResourcesTF", "gameMenuBtnResources");
    setLabel("gameMenuBtnStatsTF", "gameMenuBtnStats");
    setLabel("gameMenuBtnTutorialsTF", "gameMenuBtnTutorials");
}

void GameMenu::setupMainMenuButtons() {
    auto holder = getChildByNameAs<display::DisplayObjectContainer>("buttons");
    if (!holder) return;
    // Slot i here receives the button named buttonNames[i], so both lists must keep the same order
    // and length; a name without a slot would index past the array.
    std::shared_ptr<StdInvisBtn>* fields[] = {&gallery,   &background, &facebookConnect, &restart,
                                              &resources, &statistics, &tutorials};
    buttonInstances.clear();
    for (size_t i = 0; i < buttonNames.size(); ++i) {
        // With the header's values the tops fall at 0, 50, 100 and so on to 300, with 7 units free
        // between buttons 43 high.
        auto btn = std::make_shared<StdInvisBtn>(menuBtnX, (menuBtnY + menuBtnOffset) * i, menuBtnW,
                                                 menuBtnH);
        btn->setName(buttonNames[i]);
        *fields[i] = btn;
        buttonInstances.push_back(btn);
        holder->addChild(btn);
    }
    holder->setMouseEnabled(false);
    holder->addEventListener(display::MouseEvent::CLICK, this, &GameMenu::getSubMenu);
}

void GameMenu::getSubMenu(display::MouseEvent& event) {
    auto pressed = event.targetAs<display::DisplayObject>();
    if (!pressed) return;
    const std::string& name = pressed->name();
    std::shared_ptr<AppMenu> next;
    if (name == "galleryMenu")
        next = galleryMenu = std::make_shared<GalleryMenu>();
    else if (name == "backgroundMenu")
        next = backgroundMenu = std::make_shared<BackgroundMenu>();
    else if (name == "facebookConnectMenu")
        next = facebookConnectMenu = std::make_shared<FacebookMenu>();
    else if (name == "restartMenu")
        next = restartMenu = std::make_shared<RestartMenu>();
    else if (name == "resourcesMenu")
        next = resourcesMenu = std::make_shared<ResourcesMenu>();
    else if (name == "statisticsMenu")
        next = statisticsMenu = std::make_shared<StatsMenu>();
    else if (name == "tutorialsMenu")
        next = tutorialsMenu = std::make_shared<TutorialsMenu>();
    // A name outside the chain leaves this menu standing with its listener in place.
    if (!next) return;
    removeListeners();
    // The parent is asked for before stopAndRemove, because the new menu has to go into the same
    // container as this one.
    if (auto holder = parent()) holder->addChild(next);
    stopAndRemove();
}

void GameMenu::removeListeners() {
    if (auto holder = getChildByNameAs<display::DisplayObjectContainer>("buttons"))
        holder->removeEventListener(display::MouseEvent::CLICK, this, &GameMenu::getSubMenu);
    AppMenu::removeListeners();
}
