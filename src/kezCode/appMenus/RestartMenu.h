#pragma once
// Giving up the pet: a warning, a second question, and then the whole saved game wiped and the
// new-game pages shown for a new egg.
#include <memory>

#include "appMenus/AppMenuSub.h"

class RestartMenu : public AppMenuSub {
public:
    // Where a piece stands while it is not part of the step shown.
    static constexpr double OFF_SCREEN_X = -580;

    RestartMenu();

    void setupText();
    void setupBoxes();
    void cancelDelFunc(display::MouseEvent& event);
    void confirmDelFunc(display::MouseEvent& event);
    void delMIVFunc(display::MouseEvent& event);
    // 1: the warning and DELETE STORED INFO; 2: the question with CANCEL! and YES DELETE!.
    void configurePositions(int step);
    void removeListeners() override;

    std::shared_ptr<StdInvisBtn> cancelDeleteBtn, confirmDeleteBtn, deleteMIV;
};
