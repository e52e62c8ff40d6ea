/*
 * Leads a mini-game back to its arcade, two parents up, and keeps bannerShown_ in step with the
 * banner calls.
 */
#include "games/MiniGameLinks.h"

#include "IGM/Arcade.h"
#include "controllers/AdsController.h"
#include "reuse/DIYGCClass.h"

namespace miniGame {

std::shared_ptr<Arcade> arcadeOf(const display::DisplayObject& game) {
    auto holder = game.parent();
    return holder ? std::dynamic_pointer_cast<Arcade>(holder->parent()) : nullptr;
}

// The event goes out before the removal, because it bubbles up through the game's parents. The
// parent check skips the removal when the game is already detached.
void leaveToArcade(display::MovieClip& game, const std::string& showEvent) {
    if (auto arcade = arcadeOf(game)) arcade->maximizeThis();
    display::Event show(showEvent, true);
    game.dispatchEvent(show);
    DIYGCClass::properlyStopMCs(&game);
    if (game.parent()) DIYGCClass::properlyRemoveMCs(&game);
}

void GameBanner::createBanner() {
    AdsController::addBanner();
    bannerShown_ = true;
}

void GameBanner::clearBanner() {
    AdsController::destroyBanner();
    bannerShown_ = false;
}

void GameBanner::leaveWithBanner(display::MovieClip& game, const std::string& showEvent) {
    clearBanner();
    leaveToArcade(game, showEvent);
}

}  // namespace miniGame
