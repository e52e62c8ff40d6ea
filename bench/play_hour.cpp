// An hour of play on a fake clock, frames stepped as fast as they run and every one drawn as
// the window draws it: the pet on its game screen, every button of the screen tapped in turn,
// each menu left open a few seconds and closed again, messages closed, a game of the arcade
// played with taps at random. Prints the resident memory, the heap's bytes in use and held
// free, and the renderer's caches each ten minutes and at the end; after the first ten minutes
// it should stay flat. The gallery holds fifty snapshots and is opened in turn with the rest.
// Without a scale it plays at 1x and at 2.25x, each in a process of its own, with the game's
// own memory settings, giving freed heap back as the window's loop does.
// bench_play_hour [minutes] [scale]
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GameScreen.h"
#include "IGM/Arcade.h"
#include "IntroAnimations.h"
#include "KezMain.h"
#include "LivingPet.h"
#include "MessageBox.h"
#include "Spawn.h"
#include "controllers/Kezmind.h"
#include "controllers/SaveLoadController.h"
#include "display/Fonts.h"
#include "display/Renderer.h"
#include "display/SvgCache.h"
#include "headless/FakeServices.h"
#include "headless/SaveLoadTestState.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"
#include "platform/Assets.h"
#include "platform/MemoryUse.h"
#include "platform/PngEncoder.h"
#include "platform/desktop/DesktopServices.h"

namespace {

constexpr double MONDAY_NOON = 1704110400000.0;
constexpr int FPS = 30;

double residentMB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

}  // namespace

int main(int argc, char** argv) {
    const int minutes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    if (argc <= 2 && !std::getenv("PLAY_SAVE_TO")) {
        // Both scales, each in a process of its own (memory is the figure).
        int failed = 0;
        for (const char* scale : {"1", "2.25"}) {
            int status = 0;
            std::printf("at %sx:\n", scale);
            std::fflush(stdout);
            const std::string out = benchspawn::runChild(
                "/proc/self/exe", {"bench_play_hour", std::to_string(minutes), scale}, {}, {},
                status);
            std::fputs(out.c_str(), stdout);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
        }
        return failed ? 1 : 0;
    }
    const double scale = argc > 2 ? std::atof(argv[2]) : 1.0;
    // The game's own memory settings, as the window's start-up makes them.
    platform::applyMemorySettings();
    // With PLAY_SHOTS set to a folder, the first sight of each menu is written there.
    const char* shots = std::getenv("PLAY_SHOTS");
    headless::TempPrefDir prefs;
    headless::FakeServices fakes;
    headless::StageHarness h;
    display::registerFonts(platform::assetPath("fonts"));
    savetest::freshProcess();
    // With PLAY_SAVE_TO set to a folder, the game set up here is saved there at the present
    // time, for the real game to be started on (and measured) with it.
    const char* saveTo = std::getenv("PLAY_SAVE_TO");
    h.clock().setNow(saveTo ? static_cast<double>(std::time(nullptr)) * 1000 : MONDAY_NOON);
    benchpet::livingPetOnAnimatedBackground();
    for (const char* g : {"Game001", "Game003"}) KezMain::workshopInventory[3][1][0]->push_back(g);
    if (saveTo) {
        // A pet a day old, ticked a moment ago.
        KezMain::referenceTime = h.clock().nowMs() - 86400000.0;
        Kezmind::timeOfPreviousTick = h.clock().nowMs();
    }
    SaveLoadController().saveSO();
    // A full gallery: fifty snapshots.
    benchpet::fillGallery(prefs.path(), 50);
    KezMain::screenCaptureNumber = 51;
    if (saveTo) {
        std::filesystem::create_directories(saveTo);
        for (const auto& f : std::filesystem::directory_iterator(prefs.path()))
            std::filesystem::copy(f.path(), std::filesystem::path(saveTo) / f.path().filename(),
                                  std::filesystem::copy_options::overwrite_existing |
                                      std::filesystem::copy_options::recursive);
        return 0;
    }
    savetest::freshProcess();

    display::Renderer renderer;
    display::BitmapData out;
    // With shots, the same frames are also redrawn whole by a renderer of the same history.
    display::Renderer wholeRenderer;
    display::BitmapData whole;
    long frame = 0;
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            Kezmind::hasCharge = true;
            if (Kezmind::currentCharge < 50000) Kezmind::currentCharge = 50000;
            h.step();
            renderer.update(h.stage(), out, scale);
            if (shots) wholeRenderer.render(h.stage(), whole, scale);
            ++frame;
            // As the window's loop does between frames, which here have no time to spare.
            platform::giveBackFreedMemory(std::chrono::duration<double, std::milli>(
                                              std::chrono::steady_clock::now().time_since_epoch())
                                              .count(),
                                          1000);
        }
    };
    // The stage knows the display it is drawn on, as in a window of that size: the gallery
    // decodes its pictures and the camera draws its snapshots at that scale.
    h.stage().setDisplaySize(static_cast<int>(std::lround(display::Stage::WIDTH * scale)),
                             static_cast<int>(std::lround(display::Stage::HEIGHT * scale)));
    auto root = h.stage().addChild(std::make_shared<KezMain>());
    run(IntroAnimations::LAST_FRAME + 1);
    h.stage().activate();
    if (!root->gameScreen || !root->gameScreen->miv) {
        std::fprintf(stderr, "no pet on the game screen\n");
        return 1;
    }

    run(5 * FPS);  // the screen's fade in
    const auto tapAt = [&](const std::shared_ptr<display::DisplayObject>& o) {
        if (!o) return;
        if (auto b = o->stageBounds()) h.tap(b->x + b->width / 2, b->y + b->height / 2);
    };
    // Messages are read and closed, as a player does.
    const auto closeMessages = [&] {
        std::vector<std::shared_ptr<display::DisplayObject>> all;
        display::collectTree(h.stagePtr(), all);
        for (const auto& o : all)
            if (auto box = std::dynamic_pointer_cast<MessageBox>(o))
                tapAt(box->getChildByName("closeBtn"));
    };
    // In the arcade, a memory game is started, played with taps at random and closed.
    int games = 0;
    const auto playAGame = [&] {
        auto gs = root->gameScreen;
        if (!gs || !gs->arcade) return;
        h.tap(19 + 32 + 56 + 26, 19 + 150);  // the MEMORY tab
        auto grid = gs->arcade->gamesHolder();
        if (!grid || grid->numChildren() == 0) return;
        auto cell = grid->getChildAt(games++ % grid->numChildren());
        h.tap(19 + cell->x() + 20, 19 + cell->y() + 20);
        h.tap(180, 560);  // START
        h.tap(240, 420);  // GROW, where a game has it
        h.tap(240, 514);  // its START
        for (int i = 0; i < 40; ++i) {
            h.tap(60 + (i * 97) % 360, 120 + (i * 131) % 500);
            run(FPS / 2);
            if (shots && i == 20 && games <= 2) {
                const auto png = platform::encodePng(out);
                std::ofstream(std::string(shots) + "/game" + std::to_string(games) + ".png",
                              std::ios::binary)
                    .write(reinterpret_cast<const char*>(png.data()),
                           static_cast<std::streamsize>(png.size()));
            }
        }
        h.tap(50, 680);  // CLOSE
    };
    const char* buttons[] = {"storeBTN",  "workshopBTN",     "chargerBTN",  "arcadeBTN",
                             "toyBoxBTN", "settingsMenuBTN", "gameMenuBTN", "walletBTN",
                             "cameraBTN", "galleryMenu"};
    std::printf("minute  resident MB  heap used MB  heap free MB  art pictures MB  evictions\n");
    size_t next = 0;
    for (int minute = 0; minute <= minutes; ++minute) {
        if (minute % 10 == 0 || minute == minutes) {
            // The heap's figures, all arenas: in use, and held free by malloc.
            const struct mallinfo2 heap = mallinfo2();
            std::printf("%6d  %11.1f  %12.1f  %12.1f  %15.1f  %9d\n", minute, residentMB(),
                        static_cast<double>(heap.uordblks + heap.hblkhd) / 1048576.0,
                        static_cast<double>(heap.fordblks) / 1048576.0,
                        display::SvgCache::shared().pictureBytes() / 1048576.0,
                        display::SvgCache::shared().evictions());
        }
        if (minute == minutes) break;
        // Each minute: two menus opened, looked at and closed, and the pet watched between.
        for (int k = 0; k < 2; ++k) {
            closeMessages();
            const char* label = buttons[next++ % std::size(buttons)];
            const char* name = label;
            // The gallery is opened from the game menu.
            if (std::string(label) == "galleryMenu") {
                tapAt(h.find("gameMenuBTN"));
                run(2 * FPS);
                name = "holderTopMenus..buttons.galleryMenu";
            }
            // Tapped where the player sees it, found by hit testing as the window finds it.
            if (auto button = h.find(name)) {
                if (auto b = button->stageBounds())
                    h.tap(b->x + b->width / 2, b->y + b->height / 2);
            }
            run(6 * FPS);
            closeMessages();
            playAGame();
            if (shots && next <= std::size(buttons)) {
                long differ = 0;
                for (int y = 0; y < whole.height(); ++y)
                    for (int x = 0; x < whole.width(); ++x)
                        differ += whole.getPixel32(x, y) != out.getPixel32(x, y);
                std::printf("%s: %ld pixels differ from a full redraw\n", label, differ);
                const auto png = platform::encodePng(out);
                std::ofstream(std::string(shots) + "/" + label + ".png", std::ios::binary)
                    .write(reinterpret_cast<const char*>(png.data()),
                           static_cast<std::streamsize>(png.size()));
            }
            if (auto gs = root->gameScreen) {
                gs->cleanIGMHolder();
                gs->cleanHolderTopMenus();
            }
            run(24 * FPS - 1);
        }
    }
    std::printf("%ld frames\n", frame);
    return 0;
}
