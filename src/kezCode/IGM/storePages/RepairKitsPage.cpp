/*
 * Supplies StorePage with the single MAINTENANCE category and turns multi-buy on, so quantities
 * are allowed.
 */
#include "IGM/storePages/RepairKitsPage.h"

RepairKitsPage::RepairKitsPage()
    : StorePage({"RepairKitsPage",
                 "storeBtnRepairKits",
                 true,
                 {"MAINTENANCE"},
                 {"storePageMaintenanceHeader"},
                 {}}) {}

void RepairKitsPage::setupMenu() {
    StorePage::setupMenu();
}
