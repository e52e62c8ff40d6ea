/*
 * Declares the education category page, which adds no state to StorePage.
 */
#pragma once
#include "IGM/storePages/StorePage.h"

class EducationPage : public StorePage {
public:
    EducationPage();

protected:
    void setupMenu() override;
};
