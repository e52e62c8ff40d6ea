#pragma once
// The frame every app menu shares: a full-screen blocker under the menu's controls, CLOSE, and
// the one way out. The menu's artwork provides `blockerHolder` and the close label
// `gameMenuBtnCloseTF`.
#include <memory>
#include <string>

#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "reuse/StdInvisBtn.h"

class AppMenu : public display::MovieClip {
public:
    static inline const std::string TOGGLE_MENU_ICONS = "toggleMenuIcons";

    explicit AppMenu(std::shared_ptr<const display::TimelineDescription> timeline);

    // Builds the blocker and CLOSE; every concrete menu calls it first thing.
    virtual void setupBaseMenu();
    // With an event (the player's close) the menu tells the game screen to bring its icons
    // back while it is still in the holder; with null (the screen emptying the holder) it
    // leaves quietly. Either way its listeners go first, so a second press does nothing.
    virtual void closeThis(display::Event* event);
    virtual void removeListeners();

    std::shared_ptr<StdInvisBtn> blocker;
    std::shared_ptr<StdInvisBtn> closeBtn;

protected:
    // Stops every clip of the menu and takes it out of its holder.
    void stopAndRemove();
    void setLabel(const std::string& field, const std::string& key);
    void closeClicked(display::MouseEvent& event);
};
