/*
 * Declares the data bits category page, which adds no state to StorePage.
 */
#pragma once
#include "IGM/storePages/StorePage.h"

class DataBitsPage : public StorePage {
public:
    DataBitsPage();

protected:
    void setupMenu() override;
};
