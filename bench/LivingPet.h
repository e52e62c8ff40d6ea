#pragma once
// The saved states the game-screen benches start from: a pet in the middle of its life, with
// help off, so a frame shows the game screen as played: on the fixture's own saved screen, or on
// the store's animated background.
#include <ctime>
#include <filesystem>
#include <optional>

#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "controllers/SaveLoadController.h"
#include "headless/FakeServices.h"
#include "headless/SaveLoadTestState.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"

namespace benchpet {

// The fixture's saved game as it stands, played on: its own background, the pet alive, help off.
inline void livingPetOnSavedScreen() {
    savetest::gameInProgress();
    KezMain::gameOver = false;
    KezMain::gamePaused = false;
    KezMain::dateOfExit = std::nullopt;
    KezMain::helpStatus = "helpOff";
    Kezmind::hasCharge = true;
    Kezmind::timeOfDeath.clear();
}

inline void livingPetOnAnimatedBackground() {
    livingPetOnSavedScreen();
    KezMain::backgroundType = "store";
    KezMain::currentBackground = "Background001";  // with its own animation
    KezMain::backgroundAnimation = true;
}

// A returning player's saved game written into a folder, for the real game to start on: the
// living pet a day old, ticked a moment ago (the wall clock's now).
inline void saveReturningGame(const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    {
        headless::TempPrefDir prefs;
        headless::FakeServices fakes;
        headless::StageHarness h;
        savetest::freshProcess();
        h.clock().setNow(static_cast<double>(std::time(nullptr)) * 1000);
        livingPetOnAnimatedBackground();
        KezMain::referenceTime = h.clock().nowMs() - 86400000.0;
        Kezmind::timeOfPreviousTick = h.clock().nowMs();
        SaveLoadController().saveSO();
        fs::create_directories(to);
        fs::copy(prefs.path(), to,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    savetest::freshProcess();
}

}  // namespace benchpet
