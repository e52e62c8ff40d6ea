// The pet's once-a-second tick: a normal tick of a fully fitted, fully dressed pet, and the
// first tick after ten days away, which must cost about the same (time away is applied in one
// step, never replayed second by second).
#include <benchmark/benchmark.h>

#include <memory>

#include "BaseBrain.h"
#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "display/Clock.h"
#include "headless/FakeClock.h"

namespace {

std::shared_ptr<headless::FakeClock> benchClock = std::make_shared<headless::FakeClock>();

std::shared_ptr<Kezmind> fullyFittedPet() {
    KezMain::resetRecordForTests();
    Kezmind::resetStatics();
    BaseBrain::resetStats();
    display::setClock(benchClock);
    KezMain::workshopInventory.assign(3, {});
    KezMain::workshopInventory[2].assign(1, {});
    for (int i = 0; i < 10; ++i)
        KezMain::workshopInventory[2][0].push_back(std::make_shared<kez::RefList>());
    KezMain::workshopInventory[2][0][2]->push_back("Hdd004");

    auto kez = std::make_shared<Kezmind>();
    kez->giveLife("Bench", 1, 4, benchClock->nowMs());
    Kezmind::currentDrawer = "Drawer002";
    Kezmind::currentBrain = "Brain001";
    Kezmind::currentComms = "Comms004";
    Kezmind::currentMem = "Mem008";
    Kezmind::currentCore = "Core009";
    Kezmind::currentHeatsink = "Heatsink003";
    Kezmind::currentCPUFan = "Fan006";
    Kezmind::currentSYSTEMFan = "Fan005";
    Kezmind::currentHdd = "Hdd004";
    Kezmind::currentPower = "Power005";
    KezMain::installedProgramsArray = {
        "Program01autoDefrag", "Program02memManager", "Program03spaceSaver",
        "Program04overclock",  "Program05optimizer",  "Program06biosFlash",
        "Program07autoUpdate", "Program08drivers",    "Program09debugger"};
    for (std::string* slot : {&KezMain::bodyMod, &KezMain::bodyDecal, &KezMain::eyeMod,
                              &KezMain::legMod, &KezMain::headMod, &KezMain::wingMod,
                              &KezMain::wingDecalRight, &KezMain::wingDecalLeft, &KezMain::haloMod})
        *slot = "CosmeticBodyMod001";
    KezMain::bodyColour = "CosmeticBodyColour005";
    KezMain::headColour = "CosmeticHeadColour005";
    KezMain::wingColour = "CosmeticWingColour005";
    KezMain::haloColour = "CosmeticHaloColour005";
    KezMain::wingMod = "CosmeticWingMod007";
    Kezmind::tellMIVWhatItsWearing();
    Kezmind::myLifeStage = KezMain::lifeStage = "mature";
    kez->baseAgeModifier = 1.4;
    kez->updateSystemStats();
    return kez;
}

// Keeps the pet alive and well between iterations, so every tick takes the living path.
void refresh() {
    Kezmind::hasCharge = true;
    Kezmind::currentCharge = 100000;
    Kezmind::thermalPasteQuality = 100;
    Kezmind::burnupCoundown = 20;
    Kezmind::dustBuildup = 0;
    Kezmind::timeOfDeath.clear();
}

void BM_Tick(benchmark::State& state) {
    auto kez = fullyFittedPet();
    for (auto _ : state) {
        refresh();
        benchClock->advance(1000);
        kez->internalTaskManager();
    }
    display::setClock(nullptr);
}
BENCHMARK(BM_Tick);

// Ten days are longer than a battery lasts: the pet draws no power here (as with power-saving
// parts), so the tick takes the path of a pet that lives through them, not a death.
void BM_FirstTickAfterTenDaysAway(benchmark::State& state) {
    auto kez = fullyFittedPet();
    for (auto _ : state) {
        refresh();
        Kezmind::currentConsumptionRate = 0;
        Kezmind::timeOfPreviousTick = benchClock->nowMs();
        benchClock->advance(10 * 86400000.0);
        kez->internalTaskManager();
        if (!Kezmind::hasCharge || !Kezmind::timeOfDeath.empty()) {
            state.SkipWithError("the pet died in the ten days");
            break;
        }
    }
    display::setClock(nullptr);
}
BENCHMARK(BM_FirstTickAfterTenDaysAway);

}  // namespace

BENCHMARK_MAIN();
