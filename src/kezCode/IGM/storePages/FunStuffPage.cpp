/*
 * Supplies StorePage with seven categories and their labels, with multi-buy off.
 */
#include "IGM/storePages/FunStuffPage.h"

// Button order is slot order: LOCATIONS, the seventh, stands alone in the third row at x 60, y
// 397.
FunStuffPage::FunStuffPage()
    : StorePage({"FunStuffPage",
                 "storeBtnFunStuff",
                 false,
                 {"TOYS", "ACTIVITIES", "BALLS", "DECORATIONS", "SCENES", "CO-OP", "LOCATIONS"},
                 {"storePageFunStuffToysHeader", "storePageFunStuffActivitiesHeader",
                  "storePageFunStuffBallsHeader", "storePageFunStuffDecorationsHeader",
                  "storePageFunStuffScenesHeader", "storePageFunStuffCoopHeader",
                  "storePageFunStuffLocationsHeader"},
                 {}}) {}

void FunStuffPage::setupMenu() {
    StorePage::setupMenu();
}
