#pragma once
// The saved states the game-screen benches start from: a pet in the middle of its life, with
// help off, so a frame shows the game screen as played: on the fixture's own saved screen, or on
// the store's animated background.
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>

#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "controllers/SaveLoadController.h"
#include "display/BitmapData.h"
#include "headless/FakeServices.h"
#include "headless/SaveLoadTestState.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"
#include "platform/JpegEncoder.h"
#include "platform/PrivateStorage.h"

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

// A snapshot as the camera writes it (459 x 400, quality 100), with detail to decode.
inline void writeSnapshot(const std::filesystem::path& file) {
    display::BitmapData pic(459, 400, 0xffffffffu);
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) {
            const uint32_t r = (x * 255 / pic.width()) & 0xff, g = (y * 255 / pic.height()) & 0xff;
            const uint32_t b = ((x * 7 + y * 13) ^ (x * y)) & 0xff;
            pic.setPixel32(x, y, 0xff000000u | r << 16 | g << 8 | b);
        }
    const auto jpeg = platform::encodeJpeg(pic, 100);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()),
               static_cast<std::streamsize>(jpeg.size()));
}

// The gallery's folder under a preference folder, holding `count` snapshots numbered from 1.
inline void fillGallery(const std::filesystem::path& prefs, int count) {
    const auto dir = prefs / platform::PrivateStorage::CAPTURE_FOLDER;
    std::filesystem::create_directories(dir);
    if (count <= 0) return;
    const auto first = dir / platform::PrivateStorage::captureFileName(1);
    writeSnapshot(first);
    for (int i = 2; i <= count; ++i)
        std::filesystem::copy_file(first, dir / platform::PrivateStorage::captureFileName(i),
                                   std::filesystem::copy_options::overwrite_existing);
}

}  // namespace benchpet
