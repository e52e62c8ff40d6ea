/*
 * Supplies StorePage with two background categories and turns multi-buy off; the base class does
 * the layout and the navigation.
 */
#include "IGM/storePages/BackgroundsPage.h"

BackgroundsPage::BackgroundsPage()
    : StorePage({"BackgroundsPage",
                 "storeBtnBackgrounds",
                 false,
                 {"STATIC_BACKGROUNDS", "ANIMATED_BACKGROUNDS"},
                 {"storePageStaticBackgroundsHeader", "storePageAnimatedBackgroundsHeader"},
                 {}}) {}

void BackgroundsPage::setupMenu() {
    StorePage::setupMenu();
}
