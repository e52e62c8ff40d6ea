/*
 * Declares the interface category page, which adds no state to StorePage.
 */
#pragma once
#include "IGM/storePages/StorePage.h"

class InterfacePage : public StorePage {
public:
    InterfacePage();

protected:
    void setupMenu() override;
};
