/*
 * Feeds the shared store page nine upgrade categories and, in the same order, the text keys of
 * their headers, so MEMORY pairs with storePageUpgradesMemHeader. A category added to one list
 * needs its header at the same place.
 */
#include "IGM/storePages/UpgradesPage.h"

UpgradesPage::UpgradesPage()
    : StorePage({"UpgradesPage",
                 "storeBtnUpgrades",
                 false,
                 {"MEMORY", "CORES", "STORAGE", "DRAWERS", "CAPACITORS", "COOLING", "BRAINS",
                  "COMMS", "STASIS"},
                 {"storePageUpgradesMemHeader", "storePageUpgradesCoreHeader",
                  "storePageUpgradesHddHeader", "storePageUpgradesDrawerHeader",
                  "storePageUpgradesPowerHeader", "storePageUpgradesFanHeader",
                  "storePageUpgradesBrainHeader", "storePageUpgradesCommsHeader",
                  "storePageUpgradesStasis"},
                 {}}) {}

void UpgradesPage::setupMenu() {
    StorePage::setupMenu();
}
