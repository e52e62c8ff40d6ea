/*
 * Declares the programs category page, which adds no state to StorePage.
 */
#pragma once
#include "IGM/storePages/StorePage.h"

class ProgramsPage : public StorePage {
public:
    ProgramsPage();

protected:
    void setupMenu() override;
};
