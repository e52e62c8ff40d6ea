/*
 * Lays a column of invisible buttons named by web addresses over the menu and opens the address of
 * the one tapped. The constructor fills buttonNames before it builds the buttons, since that list
 * sets both their number and their order. A click reaches callLink through one listener on the
 * "buttons" holder and goes on to MenuLinks.
 */
#include "appMenus/ResourcesMenu.h"

#include "KezMain.h"
#include "appMenus/MenuLinks.h"
#include "reuse/GameSymbols.h"

ResourcesMenu::ResourcesMenu()
    : AppMenuSub(GameSymbols::timeline("ResourcesMenu")),
      buttonNames{KezMain::linkHint, KezMain::linkYt,   KezMain::linkFb,   KezMain::linkTwit,
                  KezMain::linkKez,  KezMain::linkMore, KezMain::linkStore} {
    setupBaseMenu();
    setupButtonText();
    setupMainMenuButtons();
}

void ResourcesMenu::setupButtonText() {
    setLabel("resourceMenuBtnHintsTF", "resourceMenuBtnHints");
    setLabel("resourceMenuBtnYouTubeTF", "resourceMenuBtnYouTube");
    setLabel("resourceMenuBtnFacebookTF", "resourceMenuBtnFacebook");
    setLabel("resourceMenuBtnTwitterTF", "resourceMenuBtnTwitter");
    setLabel("resourceMenuBtnKezTF", "resourceMenuBtnKez");
    setLabel("resourceMenuBtnMoreGamesTF", "resourceMenuBtnMoreGames");
    setLabel("resourceMenuBtnStoreTF", "resourceMenuBtnStore");
}

void ResourcesMenu::setupMainMenuButtons() {
    auto holder = getChildByNameAs<display::DisplayObjectContainer>("buttons");
    if (!holder) return;
    for (size_t row = 0; row < buttonNames.size(); ++row) {
        // The field is overwritten on each pass and ends up with the last button; the holder's
        // child list keeps the earlier ones. Row 2 stands at 0 + 55 * 2 = 110.
        resourceBtn = std::make_shared<StdInvisBtn>(
            menuBtnX, menuBtnY + menuBtnOffset * static_cast<double>(row), menuBtnW, menuBtnH);
        resourceBtn->setName(buttonNames[row]);
        holder->addChild(resourceBtn);
    }
    holder->setMouseEnabled(false);
    holder->addEventListener(display::MouseEvent::CLICK, this, &ResourcesMenu::callLink);
}

void ResourcesMenu::callLink(display::MouseEvent& event) {
    auto pressed = event.targetAs<StdInvisBtn>();
    if (!pressed) return;
    // The name is the address itself, so renaming a button changes where it leads.
    MenuLinks::open(pressed->name());
}

void ResourcesMenu::removeListeners() {
    if (auto holder = getChildByNameAs<display::DisplayObjectContainer>("buttons"))
        holder->removeEventListener(display::MouseEvent::CLICK, this, &ResourcesMenu::callLink);
    AppMenuSub::removeListeners();
}
