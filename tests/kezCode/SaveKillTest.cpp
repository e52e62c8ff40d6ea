#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "controllers/WalletController.h"
#include "headless/SaveLoadTestState.h"
#include "platform/KeyValueStore.h"
#include "headless/FakeServices.h"
#include "headless/TempPrefDir.h"

namespace {

// Which moment of play a loaded game is from, read from one field of each key group.
struct Moments {
    double global, player, pet, brain;
};

Moments momentsNow() {
    return {KezMain::maxHeat - 180.5, PlayerInfo::topScore_mg001_memoryCard - 1,
            Kezmind::dustLevel - 3, BaseBrain::happiness - 11};
}

// A game that plays and saves over and over is killed at random moments; every time, the game
// that loads is one whole saved moment: all 150 keys there, every group from the same save.
TEST(SaveKillTest, AKillAtAnyMomentLeavesOneWholeSavedGame) {
    headless::TempPrefDir prefs;
    headless::FakeServices fakes;
    savetest::freshProcess();
    savetest::gameInProgress(0);
    ASSERT_TRUE(SaveLoadController().saveSO());

    std::mt19937 rng(20261226);
    std::uniform_int_distribution<int> delayUs(0, 40000);
    double lastMoment = 0;
    int newerSeen = 0;
    for (int round = 0; round < 24; ++round) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child plays: each moment changes the whole state, earns a little, saves.
            for (int n = static_cast<int>(lastMoment) + 1;; ++n) {
                savetest::gameInProgress(n);
                WalletController::updateDataBits(0, true);
                SaveLoadController().saveSO();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        savetest::freshProcess();
        {
            platform::KeyValueStore store(KezMain::SHARED_OBJECT,
                                          platform::KeyValueStore::Mode::ReadOnly);
            ASSERT_EQ(store.keys().size(), 150u) << "round " << round;
            ASSERT_FALSE(store.setAsidePath());
        }
        SaveLoadController().loadSO();
        ASSERT_EQ(SaveLoadController::lastRefusedCount(), 0u) << "round " << round;
        const Moments m = momentsNow();
        ASSERT_EQ(m.global, m.player) << "round " << round;
        ASSERT_EQ(m.global, m.pet) << "round " << round;
        ASSERT_EQ(m.global, m.brain) << "round " << round;
        ASSERT_GE(m.global, lastMoment);
        if (m.global > lastMoment) ++newerSeen;

        // And it is that moment exactly, every field of it.
        const auto loaded = savetest::snapshot();
        savetest::freshProcess();
        savetest::gameInProgress(m.global);
        const auto expected = savetest::snapshot();
        const auto& keys = SaveLoadController::keys();
        for (size_t i = 0; i < keys.size(); ++i)
            ASSERT_TRUE(loaded[i] == expected[i]) << "round " << round << ": " << keys[i].key;
        lastMoment = m.global;
    }
    EXPECT_GT(newerSeen, 0);  // the child did get saves in
}

}  // namespace
