/*
 * Declares the repair kits category page, which adds no state to StorePage.
 */
#pragma once
#include "IGM/storePages/StorePage.h"

class RepairKitsPage : public StorePage {
public:
    RepairKitsPage();

protected:
    void setupMenu() override;
};
