/*
 * Supplies StorePage with a single category, whose button takes the first slot, at 60, 207.
 */
#include "IGM/storePages/ProgramsPage.h"

ProgramsPage::ProgramsPage()
    : StorePage({"ProgramsPage",
                 "storeBtnPrograms",
                 false,
                 {"BASIC_PROGRAMS"},
                 {"storePageBasicProgsHeader"},
                 {}}) {}

void ProgramsPage::setupMenu() {
    StorePage::setupMenu();
}
