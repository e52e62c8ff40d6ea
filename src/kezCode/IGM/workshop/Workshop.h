#pragma once
// The workshop: a home page of six page buttons over a holder that shows one workshop page at a
// time. Pages come from the registry by class name, fresh on every opening; each one leads back
// here through backToHomePage.
#include <memory>
#include <string>
#include <vector>

#include "GameScreen.h"
#include "display/Event.h"
#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "reuse/StdInvisBtn.h"

class Workshop : public display::MovieClip, public GameScreen::HeldMenu {
public:
    static constexpr const char* SYMBOL = "Workshop";
    static constexpr const char* TOGGLE_TOP_MENU_ICONS = "toggleTopMenuIcons";

    // Sets itself up at once when already on the display, otherwise when first added to it.
    Workshop();

    void init(display::Event& event);
    void setupBaseMenu();
    void setupTextAndAdditionalSettings();
    void addHomePageButtons();
    // The home page's one click handler: a click on a page button opens that page.
    void navigateToWorkshopPage(display::MouseEvent& click);
    void backToHomePage();
    // The close control passes its click, the game screen null; only a click sends
    // "toggleTopMenuIcons".
    void closeThis(display::Event* click) override;
    void removeListeners();

    std::shared_ptr<display::MovieClip> homePage() const;
    std::shared_ptr<display::DisplayObjectContainer> holderWorkShopPage() const;

    std::shared_ptr<StdInvisBtn> blocker;
    std::shared_ptr<StdInvisBtn> closeBtn;
    std::string workshopPageType;  // full registered name of the page class last opened
    std::shared_ptr<display::MovieClip> workshopPage;

    double homePageBtnInitX = 8, homePageBtnInitY = 5;
    double homePageBtnWidth = 90, homePageBtnHeight = 80;
    double homePageBtnXOffset = 19, homePageBtnYOffset = 20;
    int homePageButtonsHoz = 3, homePageButtonsVert = 2;
    std::vector<std::string> homePageBtnNames = {"DecoratePage", "ModifyPage",  "UpgradePage",
                                                 "InstallPage",  "ServicePage", "TeachPage"};

private:
    void onClose(display::MouseEvent& click);
    void setup();
    bool started_ = false;
    std::vector<std::shared_ptr<StdInvisBtn>> pageButtons_;
};
