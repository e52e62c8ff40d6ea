/*
 * Declares the cosmetics category page, which adds no state to StorePage.
 */
#pragma once
#include "IGM/storePages/StorePage.h"

class CosmeticsPage : public StorePage {
public:
    CosmeticsPage();

protected:
    void setupMenu() override;
};
