#pragma once
// The saved state the game-screen benches start from: a pet in the middle of its life on the
// store's animated background, with help off, so a frame shows the game screen as played.
#include <optional>

#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "headless/SaveLoadTestState.h"

namespace benchpet {

inline void livingPetOnAnimatedBackground() {
    savetest::gameInProgress();
    KezMain::gameOver = false;
    KezMain::gamePaused = false;
    KezMain::dateOfExit = std::nullopt;
    KezMain::backgroundType = "store";
    KezMain::currentBackground = "Background001";  // with its own animation
    KezMain::backgroundAnimation = true;
    KezMain::helpStatus = "helpOff";
    Kezmind::hasCharge = true;
    Kezmind::timeOfDeath.clear();
}

}  // namespace benchpet
