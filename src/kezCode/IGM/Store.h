#pragma once
// The store: a home page of twelve area buttons, each opening a category page, whose buttons open
// the item grid of one store category, from which the purchase page opens. The game screen puts
// it into its in-game menu holder; it sets itself up once it is on the display.
#include <memory>
#include <string>
#include <vector>

#include "display/Event.h"
#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "reuse/StdInvisBtn.h"

class Store : public display::MovieClip {
public:
    static constexpr const char* TOGGLE_TOP_MENU_ICONS = "toggleTopMenuIcons";
    static constexpr const char* SYMBOL = "Store";

    Store();

    // The home page's handler: a button opens its category page, anywhere else nothing.
    void navigateToStorePage(display::MouseEvent& tap);
    // "subNavigationTime": the grid of the category in KezMain::currentStorePage.
    void subNavigation(display::Event& event);
    // "backToHomePageNow".
    void backToHomePage(display::Event& event);
    // The close control calls it with its tap, the game screen's clean-up with null; only a tap
    // sends "toggleTopMenuIcons".
    void closeThis(display::MouseEvent* tap);
    void removeListeners();

    std::shared_ptr<StdInvisBtn> blocker;
    std::shared_ptr<StdInvisBtn> closeBtn;
    std::string storePageType;
    std::shared_ptr<display::MovieClip> storePage;

    double homePageBtnInitX = 8;
    double homePageBtnInitY = 5;
    double homePageBtnXOffset = 19;
    double homePageBtnYOffset = 15;
    double homePageBtnWidth = 90;
    double homePageBtnHeight = 80;
    int homePageButtonsHoz = 3;
    int homePageButtonsVert = 4;
    static const std::vector<std::string> homePageBtnNames;
    // The title key of each page, in the same order: also the home button's label.
    static const std::vector<std::string> homePageBtnTitleKeys;

    std::shared_ptr<display::MovieClip> homePage() const;
    std::shared_ptr<display::DisplayObjectContainer> holderStorePage() const;

private:
    void init(display::Event& event);
    void setupBaseMenu();
    void setupTextAndAdditionalSettings();
    void addHomePageButtons();
    void onClose(display::MouseEvent& tap);

    bool started_ = false;
};
