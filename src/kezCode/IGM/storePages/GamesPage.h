/*
 * Declares the games category page, which adds no state to StorePage.
 */
#pragma once
#include "IGM/storePages/StorePage.h"

class GamesPage : public StorePage {
public:
    GamesPage();

protected:
    void setupMenu() override;
};
