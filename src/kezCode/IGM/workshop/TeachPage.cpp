/*
 * Fills in the header and the tip by text key and adds the home button.
 */
#include "IGM/workshop/TeachPage.h"

#include "IGM/workshop/WorkshopPageLinks.h"

TeachPage::TeachPage() : WorkshopPage(SYMBOL) {}

void TeachPage::setupMenu() {
    WorkshopPageLinks::setKey(this, "teachPageHeaderTF", "teachPageHeader");
    WorkshopPageLinks::setKey(this, "teachPageTipTF", "teachTip");
    addHomeButton();
}
