/*
 * Supplies StorePage with three labels and a notice but no categories, so the page opens no item
 * grid.
 */
#include "IGM/storePages/DataBitsPage.h"

DataBitsPage::DataBitsPage()
    : StorePage({"DataBitsPage",
                 "storeBtnDataBits",
                 true,
                 {},
                 {"storePageDatabits1kHeader", "storePageDatabits10kHeader",
                  "storePageDatabits100kHeader"},
                 {"storePageDatabitsTEMPWARNING"}}) {}

void DataBitsPage::setupMenu() {
    StorePage::setupMenu();
}
