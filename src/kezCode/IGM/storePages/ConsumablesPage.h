/*
 * Declares the consumables category page, which adds no state to StorePage.
 */
#pragma once
#include "IGM/storePages/StorePage.h"

class ConsumablesPage : public StorePage {
public:
    ConsumablesPage();

protected:
    void setupMenu() override;
};
