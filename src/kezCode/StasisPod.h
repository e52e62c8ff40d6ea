#pragma once
// The hibernation capsule that closes over the pet and pauses the game while it is shut. It
// swallows every touch on the screen from its creation to its removal, and offers one wake
// button once the capsule is shut. The two kinds differ only in their artwork and constants.
#include <memory>

#include "KezTypes.h"
#include "display/MovieClip.h"

class StdInvisBtn;
namespace display {
class Event;
class MouseEvent;
}  // namespace display

class StasisPod : public display::MovieClip {
public:
    static constexpr const char* ENTERING_STASIS = "enteringStasis";
    static constexpr const char* REMOVE_STASIS = "removeStasis";
    static constexpr int SHUT_FRAME = 133;
    static constexpr int OPEN_FRAME = 180;

    void playThis();
    void enterStasis(display::Event& event);
    void exitStasis(display::MouseEvent& click);
    void removeStasisPlease(display::Event& event);
    static void pauseGame();
    static void unPauseGame();

    std::shared_ptr<StdInvisBtn> blocker;
    std::shared_ptr<StdInvisBtn> wakeBtn;
    kez::Number blockerX = 0, blockerY = 0;
    kez::Number btnX = 0, btnY = 0, btnW = 0, btnH = 0;

protected:
    explicit StasisPod(const std::string& symbol);

    void registerFrameScripts();
    void setThisDimensions(kez::Number x, kez::Number y);
    void setBtnDimensions(kez::Number bX, kez::Number bY, kez::Number x, kez::Number y,
                          kez::Number w, kez::Number h);
    void addBlocker();
};
