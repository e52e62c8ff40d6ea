#pragma once
// The main app menu: a column of seven buttons, each putting one sub-menu in its place.
#include <memory>
#include <string>
#include <vector>

#include "appMenus/AppMenu.h"

class BackgroundMenu;
class FacebookMenu;
class GalleryMenu;
class RestartMenu;
class ResourcesMenu;
class StatsMenu;
class TutorialsMenu;

class GameMenu : public AppMenu {
public:
    GameMenu();

    void setupButtonText();
    void setupMainMenuButtons();
    // Sends nothing: the icons stay hidden and the sub-menu takes over the duty.
    void getSubMenu(display::MouseEvent& event);
    void removeListeners() override;

    std::shared_ptr<StdInvisBtn> gallery, background, facebookConnect, restart, resources,
        statistics, tutorials;
    // The sub-menu of each kind last opened; a sub-menu that has closed itself may stay here.
    std::shared_ptr<GalleryMenu> galleryMenu;
    std::shared_ptr<BackgroundMenu> backgroundMenu;
    std::shared_ptr<FacebookMenu> facebookConnectMenu;
    std::shared_ptr<RestartMenu> restartMenu;
    std::shared_ptr<ResourcesMenu> resourcesMenu;
    std::shared_ptr<StatsMenu> statisticsMenu;
    std::shared_ptr<TutorialsMenu> tutorialsMenu;

    double menuBtnX = 0;
    double menuBtnY = 0;
    double menuBtnOffset = 50;
    double menuBtnW = 190;
    double menuBtnH = 43;
    std::vector<std::shared_ptr<StdInvisBtn>> buttonInstances;
    static inline const std::vector<std::string> buttonNames = {
        "galleryMenu",   "backgroundMenu", "facebookConnectMenu", "restartMenu",
        "resourcesMenu", "statisticsMenu", "tutorialsMenu"};
};
