/*
 * Supplies StorePage with six categories, one for each body part, with multi-buy off.
 */
#include "IGM/storePages/ModificationsPage.h"

// Button order is slot order, so moving LEG_MODS from the end would shift the buttons after it.
ModificationsPage::ModificationsPage()
    : StorePage({"ModificationsPage",
                 "storeBtnModifications",
                 false,
                 {"BODY_MODS", "HEAD_MODS", "WING_MODS", "EYE_MODS", "HALO_MODS", "LEG_MODS"},
                 {"storePageModificationsBodyHeader", "storePageModificationsHeadHeader",
                  "storePageModificationsWingHeader", "storePageModificationsEyeHeader",
                  "storePageModificationsHaloHeader", "storePageModificationsLegHeader"},
                 {}}) {}

void ModificationsPage::setupMenu() {
    StorePage::setupMenu();
}
