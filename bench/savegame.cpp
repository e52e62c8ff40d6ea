// A whole-game save and load through SaveLoadController: the 150 keys of a game some days in,
// with an imported 480 x 800 background. Compare the medians with bench_store, which writes and
// reads values of the same size straight through the store and through bare SQLite.
// Run with --benchmark_repetitions=10 and compare the medians.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "kezCode/SaveLoadTestState.h"
#include "platform/PreferencePaths.h"

namespace fs = std::filesystem;

namespace {

struct Place {
    fs::path dir;
    explicit Place(const fs::path& base) {
        std::string tmpl = (base / "miv-savegame-XXXXXX").string();
        if (mkdtemp(tmpl.data())) dir = tmpl;
    }
    ~Place() {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
};

void setUpGame(const Place& place, double moment) {
    platform::setPreferenceDir(place.dir);
    savetest::freshProcess();
    savetest::gameInProgress(moment);
    KezMain::importedBG = savetest::makePicture(480, 800);
}

// The save on leaving the foreground: the game changed since the last save.
void BM_SaveWholeGame(benchmark::State& state, const Place* place) {
    setUpGame(*place, 0);
    int moment = 0;
    for (auto _ : state) {
        KezMain::currentDataBits = 1000 + ++moment;
        Kezmind::dustLevel = moment;
        if (!SaveLoadController().saveSO()) state.SkipWithError("save failed");
    }
}

// The reload on returning to the foreground: the picture on show is the one stored.
void BM_LoadWholeGame(benchmark::State& state, const Place* place) {
    setUpGame(*place, 0);
    SaveLoadController().saveSO();
    for (auto _ : state) {
        SaveLoadController().loadSO();
        benchmark::DoNotOptimize(KezMain::currentDataBits);
    }
}

// The load at launch: nothing in memory yet, so the picture is decoded.
void BM_LoadWholeGameAtLaunch(benchmark::State& state, const Place* place) {
    setUpGame(*place, 0);
    SaveLoadController().saveSO();
    for (auto _ : state) {
        state.PauseTiming();
        savetest::freshProcess();
        state.ResumeTiming();
        SaveLoadController().loadSO();
        benchmark::DoNotOptimize(KezMain::importedBG);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Place disk(fs::temp_directory_path());
    std::vector<std::pair<std::string, const Place*>> places = {{"disk", &disk}};
    Place memory("/dev/shm");
    if (!memory.dir.empty()) places.emplace_back("memory", &memory);
    for (const auto& [label, place] : places) {
        benchmark::RegisterBenchmark(("SaveSO/" + label).c_str(), BM_SaveWholeGame, place)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("LoadSO/" + label).c_str(), BM_LoadWholeGame, place)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("LoadSOAtLaunch/" + label).c_str(), BM_LoadWholeGameAtLaunch,
                                     place)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
