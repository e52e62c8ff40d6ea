#pragma once
// The teach page: a header and a note that teaching comes later; HOME is its only control.
#include "IGM/workshop/WorkshopPage.h"

class TeachPage : public WorkshopPage {
public:
    static constexpr const char* SYMBOL = "TeachPage";
    TeachPage();
    void setupMenu() override;
};
