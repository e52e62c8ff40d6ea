/*
 * Declares the backgrounds category page, which adds no state to StorePage.
 */
#pragma once
#include "IGM/storePages/StorePage.h"

class BackgroundsPage : public StorePage {
public:
    BackgroundsPage();

protected:
    void setupMenu() override;
};
