/*
 * Supplies StorePage with four battery categories and turns multi-buy on.
 */
#include "IGM/storePages/ConsumablesPage.h"

// Button order is slot order, so BATTERY_ADVANCED, the fourth, starts the second row at x 60, y
// 303.
ConsumablesPage::ConsumablesPage()
    : StorePage({"ConsumablesPage",
                 "storeBtnConsumables",
                 true,
                 {"BATTERY_CELLS", "BATTERY_PACKS", "BATTERY_RECHARGEABLE", "BATTERY_ADVANCED"},
                 {"storePageConsumablesBasicCellsHeader", "storePageConsumablesBatteryPacksHeader",
                  "storePageConsumablesRechargeableHeader", "storePageConsumablesAdvancedHeader"},
                 {}}) {}

void ConsumablesPage::setupMenu() {
    StorePage::setupMenu();
}
