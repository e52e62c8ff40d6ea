#pragma once
// The profile card of the pet about to hatch: its kind, description, included games and the
// chosen incubator's bonus, and the field where the player names it. BEGIN with a name stores
// it and moves on to the game screen.
#include <memory>

#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "reuse/StdInvisBtn.h"

namespace display {
class ScrollBar;
class TextField;
}  // namespace display

class StartCard : public display::MovieClip {
public:
    static constexpr int NAME_MAX_CHARS = 16;

    StartCard(int whichMIV, int duruSelection);

    // BEGIN.
    void getStarted(display::MouseEvent& event);

    std::shared_ptr<StdInvisBtn> blocker;
    std::shared_ptr<StdInvisBtn> beginBtn;
    std::shared_ptr<display::TextField> nameField;
    std::shared_ptr<display::ScrollBar> scrollBar;

private:
    // A tap beside the field; the host takes the keyboard away from the field on it.
    void dropFocus(display::MouseEvent& event);
    void setTexts();
    // Sizes the name field to the name typed so far.
    void nameChanged(display::Event& event);
    void fitName();

    int whichMIV_;
    int duruSelection_;
    bool started_ = false;
};
