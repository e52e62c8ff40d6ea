// Wires the desktop services to the game and runs the loop.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <future>
#include <memory>

#include "AllGameText.h"
#include "GameSettings.h"
#include "ItemsForCompiler.h"
#include "KezMain.h"
#include "display/Fonts.h"
#include "platform/Assets.h"
#include "platform/PreferencePaths.h"
#include "platform/Services.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/desktop/FrameLog.h"
#include "reuse/GameSymbols.h"

int main(int, char**) {
    try {
        // A quit signal ends the loop the way closing the window does, saving first.
        platform::DesktopHost::catchQuitSignals();
        // Another save folder for this run (tests and trying things out by hand).
        if (const char* dir = std::getenv("MIV_PREF_DIR"); dir && *dir)
            platform::setPreferenceDir(dir);
        // The game's data loads while the window opens, from the first moment: the symbols,
        // the longest to read, on a thread of their own, the fonts, texts and item tables on
        // another. The first frame waits for both.
        auto symbols = std::async(std::launch::async, [] { GameSymbols::library(); });
        auto data = std::async(std::launch::async, [] {
            display::registerFonts(platform::assetPath("fonts"));
            AllGameText::ensureLoaded();
            ItemsForCompiler::ensureLoaded();
        });
        if (SDL_Init(SDL_INIT_EVENTS) != 0) {
            std::fprintf(stderr, "MIV: %s\n", SDL_GetError());
            return 1;
        }
        platform::installDesktopServices();
        long frames = 0;
        {
            platform::DesktopHost host;
            // Builds with the frame log write every frame's cost to MIV_FRAME_LOG_FILE
            // (miv-frames.tsv in the current folder when it is not set).
            std::unique_ptr<platform::FrameLog> frameLog;
            if constexpr (GameSettings::FRAME_LOG) {
                const char* path = std::getenv("MIV_FRAME_LOG_FILE");
                frameLog =
                    std::make_unique<platform::FrameLog>(path && *path ? path : "miv-frames.tsv");
                host.setFrameObserver(
                    [&frameLog](const platform::FrameTimes& t) { frameLog->write(t); });
            }
            host.open();
            KezMain::requestExit = [&host] { host.quit(); };
            data.get();
            symbols.get();
            // The root starts the game once it is on the stage; the host's activate and
            // deactivate reach it there.
            host.stage()->addChild(std::make_shared<KezMain>());
            frames = host.run();
            KezMain::requestExit = nullptr;
            host.stage()->removeChildren();
        }
        platform::resetServices();
        SDL_Quit();
        return frames >= 0 ? KezMain::exitStatus : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "MIV: %s\n", e.what());
        return 1;
    }
}
