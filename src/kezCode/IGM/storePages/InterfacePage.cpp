/*
 * Supplies StorePage with two labels and a notice but no categories, so no tap can open an item
 * grid.
 */
#include "IGM/storePages/InterfacePage.h"

InterfacePage::InterfacePage()
    : StorePage({"InterfacePage",
                 "storeBtnInterface",
                 false,
                 {},
                 {"storePageInterfaceFramesHeader", "storePageInterfaceOverlaysHeader"},
                 {"storePageInterfaceTEMPWARNING"}}) {}

void InterfacePage::setupMenu() {
    StorePage::setupMenu();
}
