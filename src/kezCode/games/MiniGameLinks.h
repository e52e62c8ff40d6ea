#pragma once
// What every mini-game does with the arcade it runs in and with its buttons: the games share
// these, whether or not they build on the common frame.
#include <memory>
#include <string>

#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "reuse/StdInvisBtn.h"

class Arcade;

namespace miniGame {

// The arcade a game runs in: the parent of the holder that holds it.
std::shared_ptr<Arcade> arcadeOf(const display::DisplayObject& game);

// Leaving a game: the arcade comes back, the game screen's bottom row is asked back with
// `showEvent`, and the game stops and removes itself.
void leaveToArcade(display::MovieClip& game, const std::string& showEvent);

// The banner advert of a game and the way out of it, one for every game: the common frame and
// the games that carry their own flow inherit it. The banner shows from the game's construction
// until the player leaves it (every way out takes it down) and is renewed at each REPLAY?.
class GameBanner {
public:
    // The banner on (addBanner) and off (destroyBanner).
    void createBanner();
    void clearBanner();
    bool bannerShown() const { return bannerShown_; }

protected:
    // Leaving the game: the banner down, then leaveToArcade.
    void leaveWithBanner(display::MovieClip& game, const std::string& showEvent);
    // A game taken off the stage with its arcade leaves no banner behind.
    void clearBannerIfShown() {
        if (bannerShown_) clearBanner();
    }

private:
    bool bannerShown_ = false;
};

// Attaches or detaches a button's tap handler.
template <class Owner>
void listen(const std::shared_ptr<StdInvisBtn>& btn, Owner* owner,
            void (Owner::*method)(display::MouseEvent&), bool on) {
    if (!btn) return;
    if (on)
        btn->addEventListener(display::MouseEvent::CLICK, owner, method);
    else
        btn->removeEventListener(display::MouseEvent::CLICK, owner, method);
}

}  // namespace miniGame
