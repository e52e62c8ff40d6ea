/*
 * A store page whose content is fixed by its constructor.
 */
#pragma once
#include "IGM/storePages/StorePage.h"

class UpgradesPage : public StorePage {
public:
    UpgradesPage();

protected:
    void setupMenu() override;
};
