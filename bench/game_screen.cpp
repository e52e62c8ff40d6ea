// A frame of the real game screen: the root on a headless stage with a living pet on its game
// screen, frames stepped on a fake clock and drawn as the window draws them (only what changed)
// at 1x, 2.25x and 3x, idle and with the store open. Side by side with a full redraw of the same
// frames, and a frame where nothing changed at all.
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
#include "controllers/Kezmind.h"
#include "controllers/SaveLoadController.h"
#include "display/Fonts.h"
#include "display/Renderer.h"
#include "display/SvgCache.h"
#include "headless/SaveLoadTestState.h"
#include "platform/Assets.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"

namespace {

constexpr double MONDAY_NOON = 1704110400000.0;

// One game on the game screen for the whole run: setting it up takes seconds.
struct Game {
    headless::TempPrefDir prefs;
    headless::FakeServices fakes;
    headless::StageHarness h;
    std::shared_ptr<KezMain> root;
    std::shared_ptr<display::DisplayObject> store;

    Game() {
        display::registerFonts(platform::assetPath("fonts"));
        savetest::freshProcess();
        h.clock().setNow(MONDAY_NOON);
        benchpet::livingPetOnAnimatedBackground();
        SaveLoadController().saveSO();
        savetest::freshProcess();
        root = h.stage().addChild(std::make_shared<KezMain>());
        h.step(IntroAnimations::LAST_FRAME + 1);
        h.stage().activate();
        h.step(60);  // messages and fades of the first seconds settle
        if (!root->gameScreen || !root->gameScreen->miv)
            std::fprintf(stderr, "game screen: no pet on it\n");
    }
    void keepAlive() {
        Kezmind::hasCharge = true;
        if (Kezmind::currentCharge < 50000) Kezmind::currentCharge = 50000;
    }
    void openStore(bool open) {
        auto& gs = root->gameScreen;
        if (open && !gs->store) {
            gs->store = std::make_shared<Store>();
            gs->holderIGM()->addChild(gs->store);
            h.step(30);
        } else if (!open && gs->store) {
            if (auto p = gs->store->parent()) p->removeChild(gs->store);
            gs->store.reset();
            h.step(2);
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
std::map<std::string, double>& means() {
    static std::map<std::string, double> m;
    return m;
}

template <class Fn>
void timed(benchmark::State& state, const std::string& name, Fn&& fn) {
    std::vector<double> ms;
    for (auto _ : state) {
        const double d = fn();
        ms.push_back(d);
        state.SetIterationTime(d / 1000);
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        medians()[name] = ms[ms.size() / 2];
        double sum = 0;
        for (double d : ms) sum += d;
        means()[name] = sum / static_cast<double>(ms.size());
    }
    state.counters["median_ms"] = medians()[name];
}

double since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// mode 0: drawn over the last frame; 1: a full redraw; 2: nothing changed since the last one.
void run(benchmark::State& state, double scale, bool withStore, int mode) {
    Game& g = game();
    g.openStore(withStore);
    display::Renderer r;
    display::BitmapData out;
    r.update(g.h.stage(), out, scale);
    const std::string name = std::string(withStore ? "store" : "idle") + "@" +
                             std::to_string(scale).substr(0, 4) +
                             (mode == 0   ? " changes"
                              : mode == 1 ? " full"
                                          : " still");
    long pixels = 0, frames = 0;
    timed(state, name, [&] {
        g.keepAlive();
        if (mode != 2) g.h.step();
        const auto t0 = std::chrono::steady_clock::now();
        if (mode == 1)
            r.render(g.h.stage(), out, scale);
        else
            r.update(g.h.stage(), out, scale);
        const double d = since(t0);
        pixels += r.lastStats().pixelsDrawn;
        ++frames;
        return d;
    });
    if (frames > 0)
        state.counters["drawn_%"] =
            100.0 * static_cast<double>(pixels) / frames / (out.width() * double(out.height()));
    state.counters["evictions"] = display::SvgCache::shared().evictions();
    state.counters["art_MB"] = display::SvgCache::shared().pictureBytes() / 1048576.0;
}

void BM_GameScreen(benchmark::State& state) {
    run(state, state.range(0) / 100.0, state.range(1) != 0, static_cast<int>(state.range(2)));
}

BENCHMARK(BM_GameScreen)
    ->ArgNames({"scale%", "store", "mode"})
    ->ArgsProduct({{100, 225, 300}, {0, 1}, {0, 1, 2}})
    ->UseManualTime()
    ->Iterations(std::getenv("GAME_SCREEN_FRAMES") ? std::atoi(std::getenv("GAME_SCREEN_FRAMES"))
                                                   : 300)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto& m = medians();
    for (const char* scale : {"1.00", "2.25", "3.00"}) {
        for (const char* screen : {"idle", "store"}) {
            const std::string k = std::string(screen) + "@" + scale;
            if (!m.count(k + " changes") || !m.count(k + " full")) continue;
            auto& a = means();
            std::printf(
                "%s at %sx: frame median %.3f ms (mean %.3f), full redraw %.3f ms (mean %.3f); "
                "frame / full: median %.1f%%, mean %.1f%%; full / 33 ms %.1f%%; nothing changed "
                "%.3f ms\n",
                screen, scale, m[k + " changes"], a[k + " changes"], m[k + " full"], a[k + " full"],
                100 * m[k + " changes"] / m[k + " full"], 100 * a[k + " changes"] / a[k + " full"],
                100 * m[k + " full"] / 33, m[k + " still"]);
        }
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("peak memory: %.1f MB; art pictures %.1f MB, %d evicted\n", ru.ru_maxrss / 1024.0,
                display::SvgCache::shared().pictureBytes() / 1048576.0,
                display::SvgCache::shared().evictions());
    return 0;
}
