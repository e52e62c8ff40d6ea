/*
 * Declares the modifications category page, which adds no state to StorePage.
 */
#pragma once
#include "IGM/storePages/StorePage.h"

class ModificationsPage : public StorePage {
public:
    ModificationsPage();

protected:
    void setupMenu() override;
};
