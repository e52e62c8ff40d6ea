/*
 * Declares the fun-stuff category page, which adds no state to StorePage.
 */
#pragma once
#include "IGM/storePages/StorePage.h"

class FunStuffPage : public StorePage {
public:
    FunStuffPage();

protected:
    void setupMenu() override;
};
