#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "KezMain.h"
#include "controllers/WalletController.h"
#include "playthrough/StoreRoad.h"
#include "support/PlayThrough.h"

namespace {

// How many of an item the player owns, in either inventory.
int owned(const std::string& reference) {
    int n = 0;
    const auto count = [&](const kez::RefListPtr& list) {
        if (list) n += static_cast<int>(std::count(list->begin(), list->end(), reference));
    };
    for (const auto& list : KezMain::consumableInventory) count(list);
    for (const auto& kind : KezMain::workshopInventory)
        for (const auto& group : kind)
            for (const auto& list : group) count(list);
    return n;
}

struct Purchase {
    const char* page;
    const char* category;
    const char* reference;
    int count;
    double price;
};

// One of every kind the store sells: cosmetics, modifications, hardware, programs, kits and
// batteries bought several at a time, toys, games and backgrounds.
const Purchase PURCHASES[] = {
    {"CosmeticsPage", "DECALS", "CosmeticBodyDecal001", 1, 500},
    {"CosmeticsPage", "EYE_COLOURS", "CosmeticEyeColour001", 1, 1000},
    {"UpgradesPage", "STORAGE", "Hdd001", 1, 2000},
    {"UpgradesPage", "MEMORY", "Mem001", 1, 500},
    {"ProgramsPage", "BASIC_PROGRAMS", "Program01autoDefrag", 1, 25000},
    {"RepairKitsPage", "MAINTENANCE", "Repairkit001", 2, 200},
    {"ConsumablesPage", "BATTERY_CELLS", "Battery01", 3, 50},
    {"FunStuffPage", "TOYS", "ToyBobayBish", 1, 7900},
    {"GamesPage", "GAMES_MEMORY", "Game003", 1, 6000},
    {"BackgroundsPage", "STATIC_BACKGROUNDS", "Background002", 1, 6000},
};

TEST(StorePlay, APlayerBuysOneOfEveryKindAndTheWalletPaysForEach) {
    testsupport::PlayThrough play;
    ASSERT_TRUE(play.playNewGame());
    // Days of play later the player has saved up.
    ASSERT_TRUE(play.returnWith([] { WalletController::updateDataBits(100000, true, true); }));
    ASSERT_TRUE(playroad::openStore(play));
    play.shot("store1Home");
    double balance = WalletController::getDataBits();
    for (const Purchase& p : PURCHASES) {
        SCOPED_TRACE(p.reference);
        const int before = owned(p.reference);
        std::string answer;
        // Each step of the batteries' purchase to look at.
        const std::string shots = p.count > 2 ? "store_" : "";
        ASSERT_TRUE(playroad::buy(play, p.page, p.category, p.reference, p.count, &answer, shots));
        EXPECT_EQ(answer.rfind("CONGRATULATIONS!", 0), 0u) << answer;
        // A decal that fits the wings is filed for them too.
        EXPECT_GE(owned(p.reference), before + p.count);
        balance -= p.price * p.count;
        EXPECT_DOUBLE_EQ(WalletController::getDataBits(), balance);
    }
    play.shot("store2AfterShopping");
    // Modifications wait for an older pet: the page lies under its age notice.
    ASSERT_TRUE(play.tapOn("ModificationsPage"));
    ASSERT_TRUE(play.closeHelp());
    ASSERT_TRUE(play.waitTappable("BODY_MODS"));
    ASSERT_TRUE(play.tapOn("BODY_MODS"));
    ASSERT_TRUE(play.closeHelp());
    ASSERT_TRUE(play.waitFor("CosmeticBodyMod001"));
    EXPECT_TRUE(play.shown("ageBlocker"));
    EXPECT_FALSE(play.tapOn("CosmeticBodyMod001"));
    play.shot("store3AgeBlocked");
    EXPECT_DOUBLE_EQ(WalletController::getDataBits(), balance);
    ASSERT_TRUE(play.tapOn("homeBtn"));
    ASSERT_TRUE(playroad::closeStore(play));
    EXPECT_EQ(play.textOf("gameScreen.topIcons.wallet"),
              std::to_string(static_cast<long>(balance)));
}

}  // namespace
