/*
 * Supplies StorePage with one label and a notice; without categories, no button is laid out.
 */
#include "IGM/storePages/EducationPage.h"

EducationPage::EducationPage()
    : StorePage({"EducationPage",
                 "storeBtnEducation",
                 false,
                 {},
                 {"storePageEducationENHeader"},
                 {"storePageEducationUNAVAILABLE"}}) {}

void EducationPage::setupMenu() {
    StorePage::setupMenu();
}
