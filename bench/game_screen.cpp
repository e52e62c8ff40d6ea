// A frame of the real game screen as the window runs it: the root in the window's own loop
// (SDL's dummy video) on the fixture's saved game, a living pet on its game screen, its clock
// moved a frame interval each frame. A frame is the step, the draw of what changed and the
// present of those rectangles into the window, at 1x, 2.25x and 3x, idle and with the store open;
// side by side with a full redraw of the same screen and a draw where nothing changed at all.
// The idle screen also runs at the game's own 30 frames a second, for the CPU time a frame costs
// the whole process (every thread) and the share of a core it takes; where there is a display
// (DISPLAY set) that case runs in a real window too, 1080 x 1920 at 2.25x as on a phone.
// Each scale runs in a process of its own, so its pictures never share a cache with another's
// and no case's figures depend on the order the cases ran in.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameScreen.h"
#include "IGM/Store.h"
#include "IntroAnimations.h"
#include "KezMain.h"
#include "LivingPet.h"
#include "Spawn.h"
#include "controllers/Kezmind.h"
#include "controllers/SaveLoadController.h"
#include "display/BitmapData.h"
#include "display/Fonts.h"
#include "display/Renderer.h"
#include "display/SvgCache.h"
#include "headless/FakeServices.h"
#include "headless/SaveLoadTestState.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"
#include "platform/Assets.h"
#include "platform/desktop/DesktopHost.h"

namespace {

constexpr double MONDAY_NOON = 1704110400000.0;

int scalePercent() {
    const char* s = std::getenv("GAME_SCREEN_SCALE");
    return s ? std::atoi(s) : 100;
}

bool inWindow() {
    const char* d = std::getenv("SDL_VIDEODRIVER");
    return !d || std::string(d) != "dummy";
}

// The process's CPU time so far, every thread's, in ms.
double cpuMs() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1000.0 +
           (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1000.0;
}

// One game on the game screen for the whole run: setting it up takes seconds.
struct Game {
    headless::TempPrefDir prefs;
    headless::FakeServices fakes;
    headless::StageHarness h;  // its fake clock
    platform::DesktopHost host;
    std::shared_ptr<KezMain> root;
    platform::FrameTimes last;
    bool paced = false;  // at the game's own frame rate rather than as fast as it goes

    Game() {
        display::registerFonts(platform::assetPath("fonts"));
        savetest::freshProcess();
        h.clock().setNow(MONDAY_NOON);
        benchpet::livingPetOnSavedScreen();
        SaveLoadController().saveSO();
        savetest::freshProcess();
        host.open();
        const double scale = scalePercent() / 100.0;
        const int height = inWindow() && scalePercent() == 225 ? 1920 : int(800 * scale + 0.5);
        SDL_SetWindowSize(host.window(), static_cast<int>(480 * scale + 0.5), height);
        root = host.stage()->addChild(std::make_shared<KezMain>());
        host.setFrameHook([this](long) {
            keepAlive();
            // The loop's own pause is as short as it goes; the game's time moves a frame.
            host.stage()->setFrameRate(paced ? 30 : 1000);
            h.clock().advance(1000.0 / 30);
        });
        host.setFrameObserver([this](const platform::FrameTimes& t) { last = t; });
        frames(IntroAnimations::LAST_FRAME + 1);
        host.stage()->activate();
        frames(60);  // messages and fades of the first seconds settle
        if (!root->gameScreen || !root->gameScreen->miv)
            std::fprintf(stderr, "game screen: no pet on it\n");
    }
    ~Game() { host.stage()->removeChildren(); }
    void frames(int n) { host.run(n); }
    void keepAlive() {
        Kezmind::hasCharge = true;
        if (Kezmind::currentCharge < 50000) Kezmind::currentCharge = 50000;
    }
    void openStore(bool open) {
        auto& gs = root->gameScreen;
        if (open && !gs->store) {
            gs->store = std::make_shared<Store>();
            gs->holderIGM()->addChild(gs->store);
            frames(30);
        } else if (!open && gs->store) {
            if (auto p = gs->store->parent()) p->removeChild(gs->store);
            gs->store.reset();
            frames(2);
        }
    }
};

Game& game() {
    static Game g;
    return g;
}

std::map<std::string, double>& medians() {
    static std::map<std::string, double> m;
    return m;
}

double since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// mode 0: a frame of the loop (step + draw over the last frame + present); 1: a full redraw of
// the screen as it stands; 2: a draw where nothing changed since the last one; 3: frames of the
// loop at the game's own pace, timed by the process's CPU.
void BM_GameScreen(benchmark::State& state) {
    const double scale = scalePercent() / 100.0;
    const bool withStore = state.range(0) != 0;
    const int mode = static_cast<int>(state.range(1));
    Game& g = game();
    g.openStore(withStore);
    g.frames(2);
    display::Renderer r;
    display::BitmapData out;
    r.update(*g.host.stage(), out, scale);
    std::vector<double> ms;
    double step = 0, draw = 0, present = 0;
    long pixels = 0, frames = 0;
    g.paced = mode == 3;
    const double cpu0 = cpuMs();
    const auto wall0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        double d = 0;
        if (mode == 3) {
            const double c0 = cpuMs();
            g.frames(1);
            d = cpuMs() - c0;
        } else if (mode == 0) {
            g.frames(1);
            d = g.last.stepMs + g.last.drawMs + g.last.presentMs;
            step += g.last.stepMs;
            draw += g.last.drawMs;
            present += g.last.presentMs;
            pixels += g.last.drawnPixels;
        } else {
            const auto t0 = std::chrono::steady_clock::now();
            if (mode == 1)
                r.render(*g.host.stage(), out, scale);
            else
                r.update(*g.host.stage(), out, scale);
            d = since(t0);
        }
        ++frames;
        ms.push_back(d);
        state.SetIterationTime(d / 1000);
    }
    const double cpuPerFrame = frames ? (cpuMs() - cpu0) / frames : 0;
    const double coreShare = 100 * (cpuMs() - cpu0) / std::max(since(wall0), 1e-9);
    g.paced = false;
    std::sort(ms.begin(), ms.end());
    const char* modes[] = {" frame", " full", " still", " paced"};
    const std::string name = std::string(withStore ? "store" : "idle") + modes[mode];
    if (!ms.empty()) medians()[name] = ms[ms.size() / 2];
    state.counters["median_ms"] = medians()[name];
    if (mode == 3) {
        state.counters["cpu_ms_per_frame"] = cpuPerFrame;
        state.counters["core_%"] = coreShare;
        medians()[name + " cpu"] = cpuPerFrame;
        medians()[name + " core"] = coreShare;
    }
    if (mode == 0 && frames > 0) {
        state.counters["step_ms"] = step / frames;
        state.counters["draw_ms"] = draw / frames;
        state.counters["present_ms"] = present / frames;
        state.counters["drawn_%"] =
            100.0 * static_cast<double>(pixels) / frames / (480 * scale * 800 * scale);
    }
    state.counters["evictions"] = display::SvgCache::shared().evictions();
    state.counters["art_MB"] = display::SvgCache::shared().pictureBytes() / 1048576.0;
}

int frameCount() {
    if (const char* f = std::getenv("GAME_SCREEN_FRAMES")) return std::max(1, std::atoi(f));
    return std::getenv("BENCH_SHORT") ? 3 : 300;
}

// One scale, in this process: in a real window only the frames of the loop.
int runScale(int argc, char** argv) {
    const std::string where = inWindow() ? "window/" : "";
    const std::string label = "BM_GameScreen/" + where + "scale%:" + std::to_string(scalePercent());
    benchmark::RegisterBenchmark(label.c_str(), BM_GameScreen)
        ->ArgNames({"store", "mode"})
        ->ArgsProduct(
            {{0, 1}, inWindow() ? std::vector<int64_t>{0} : std::vector<int64_t>{0, 1, 2}})
        ->UseManualTime()
        ->Iterations(frameCount())
        ->Unit(benchmark::kMillisecond);
    // Half a second of frames at the game's pace is enough to see a frame's CPU.
    benchmark::RegisterBenchmark((label + "/paced").c_str(), BM_GameScreen)
        ->ArgNames({"store", "mode"})
        ->Args({0, 3})
        ->UseManualTime()
        ->Iterations(std::max(1, frameCount() / 2))
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto& m = medians();
    const char* place = inWindow() ? " in a window" : "";
    for (const char* screen : {"idle", "store"}) {
        const std::string k = screen;
        if (!m.count(k + " frame")) continue;
        if (!m.count(k + " full")) {
            std::printf("%s at %.2fx%s: frame (step + draw + present) median %.3f ms\n", screen,
                        scalePercent() / 100.0, place, m[k + " frame"]);
            continue;
        }
        std::printf(
            "%s at %.2fx: frame (step + draw + present) median %.3f ms, full redraw %.3f ms, "
            "nothing changed %.3f ms; frame / 33 ms %.1f%%\n",
            screen, scalePercent() / 100.0, m[k + " frame"], m[k + " full"], m[k + " still"],
            100 * m[k + " frame"] / 33);
    }
    if (m.count("idle paced cpu"))
        std::printf(
            "idle at %.2fx%s, 30 frames a second: process CPU %.3f ms a frame (median %.3f), "
            "%.2f%% of a core\n",
            scalePercent() / 100.0, place, m["idle paced cpu"], m["idle paced"],
            m["idle paced core"]);
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("peak memory at %.2fx: %.1f MB; art pictures %.1f MB, %d evicted\n",
                scalePercent() / 100.0, ru.ru_maxrss / 1024.0,
                display::SvgCache::shared().pictureBytes() / 1048576.0,
                display::SvgCache::shared().evictions());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("GAME_SCREEN_SCALE")) return runScale(argc, argv);
    std::vector<std::string> args = {"bench_game_screen"};
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    std::vector<std::string> drivers = {"dummy"};
    if (const char* d = std::getenv("DISPLAY"); d && *d && !std::getenv("BENCH_SHORT"))
        drivers.push_back("x11");
    int failed = 0;
    for (const auto& driver : drivers) {
        for (int percent : {100, 225, 300}) {
            int status = 0;
            const std::string out = benchspawn::runChild(
                "/proc/self/exe", args, {"GAME_SCREEN_SCALE=", "SDL_VIDEODRIVER="},
                {"GAME_SCREEN_SCALE=" + std::to_string(percent), "SDL_VIDEODRIVER=" + driver},
                status);
            std::fputs(out.c_str(), stdout);
            std::fflush(stdout);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
        }
    }
    return failed ? 1 : 0;
}
