#pragma once
// GameWarmUp: while the intro plays, prepares the art of the game screen that follows it (the
// player's background and pet) and of the menus opened from there: their files parsed and their
// pictures made at the stage's scale and quality, a few milliseconds a frame, so that neither the
// hand-off nor a menu's first opening stalls a frame. It works on copies of its own, off the
// stage, made from the symbols and the player's settings; it draws nothing on the stage and
// changes nothing of the game.
#include <memory>

#include "display/ArtWarmUp.h"

namespace display {
class Stage;
}

class GameWarmUp {
public:
    // Work done each frame, at most (but for one picture that alone takes longer).
    static constexpr double MS_PER_FRAME = 8;
    // The launch's first seconds are left alone: their frames carry the start-up's own work.
    static constexpr int FRAMES_BEFORE = 60;
    // The menus wait until the game screen has faded in.
    static constexpr int FRAMES_BEFORE_MENUS = 45;
    // They also wait while a new window size's art comes in, and this many frames after.
    static constexpr int FRAMES_AFTER_NEW_ART = 30;
    // The shares of the picture store the game screen's pictures and then the menus' may take.
    // The game screen's are held until it shows, so they may pass the store's budget (its art
    // is a little more than the budget at every scale; the intro's pictures on show stay with
    // its frames, the rest go); the bound keeps a screen of far more art from taking that much
    // memory before it shows. The menus' are not held: warming more would push out what the
    // screen on show needs.
    static constexpr double SCREEN_SHARE_OF_STORE = 1.5;
    static constexpr double MENUS_SHARE_OF_STORE = 0.5;

    // The whole of it, from the intro on; or only the menus', again, once the window has taken
    // a new size on the game screen (their pictures at the old size are of no use there).
    enum class What { GameScreenAndMenus, MenusOnly };
    explicit GameWarmUp(What what = What::GameScreenAndMenus);

    // One frame's slice, at the stage's scale and quality: the game screen's art until it is
    // done, then, once the game screen is on show and no art for a new window size is still
    // being made, the menus'. True once all is done.
    bool step(const display::Stage& stage, bool gameScreenShown);
    const display::ArtWarmUp& screen() const { return screen_; }
    const display::ArtWarmUp& menus() const { return menus_; }

    // The menus whose art is prepared, by symbol, the slowest to open first.
    static const char* const MENUS[];

private:
    static std::shared_ptr<display::DisplayObject> makeGameScreen();
    void addMenus();
    display::ArtWarmUp screen_;
    display::ArtWarmUp menus_;
    int frames_ = 0;
    int framesShown_ = 0;
    int quietFrames_ = FRAMES_AFTER_NEW_ART;  // frames since art was last being made
};
