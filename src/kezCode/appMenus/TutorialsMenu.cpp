/*
 * Builds its page in the constructor from a timeline, the base menu and one header label.
 */
#include "appMenus/TutorialsMenu.h"

#include "reuse/GameSymbols.h"

TutorialsMenu::TutorialsMenu() : AppMenuSub(GameSymbols::timeline("TutorialsMenu")) {
    setupBaseMenu();
    setupText();
}

void TutorialsMenu::setupText() {
    setLabel("tutesHeaderTF", "tutesHeader");
}
