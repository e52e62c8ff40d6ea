#pragma once
// The game-over card: silences the game, tells how the pet died and its name, and on CONTINUE
// resets the saved game for a new pet and hands back to the root (EVENT_FOR_DELETION).
#include <memory>
#include <string>

#include "display/Event.h"
#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "reuse/StdInvisBtn.h"

namespace display {
class ScrollBar;
}

class EndCard : public display::MovieClip {
public:
    static inline const std::string TIME_TO_DIE = "timeToDie";
    // Shown in place of the achievements list while the player has any.
    static inline const std::string STATS_WITH_ACHIEVEMENTS = "Coming Soon";

    EndCard();

    // Builds the card once its frame shows.
    void initEndCard(display::Event& event);
    // CONTINUE.
    void startAgain(display::MouseEvent& event);

    std::shared_ptr<StdInvisBtn> blocker;
    std::shared_ptr<StdInvisBtn> continueBtn;
    std::shared_ptr<display::ScrollBar> scrollBar;

private:
    bool built_ = false;
    bool done_ = false;
};
