/*
 * Checks how purchases are filed into the lists held by KezMain and how InventoryController finds
 * those lists. Each test starts from a reset record and newly built starting arrays, since the
 * lists are static and would otherwise carry purchases over. Filing goes through
 * KezMain::storeItem: buy() puts the record there first, the controller picks the list, and list()
 * reads the result back through the same lookup.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ItemsForCompiler.h"
#include "KezMain.h"
#include "controllers/ArrayController.h"
#include "controllers/InventoryController.h"
#include "storeItems/StoreItem.h"

namespace {

class InventoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        KezMain::resetRecordForTests();
        auto built = ArrayController().setupStartingArrays();
        KezMain::consumableInventory = built.consumableInventory;
        KezMain::workshopInventory = built.workshopInventory;
    }
    // What the store does: shows the item, then files it.
    bool buy(const std::string& ref, int count = 1) {
        // The controller refuses to file while this field is empty, so it is set first. An unknown
        // reference gives a null record, and buy() answers false before filing.
        KezMain::storeItem = ItemsForCompiler::createItem(ref);
        if (!KezMain::storeItem) return false;
        return InventoryController::addItemToInventory(KezMain::storeItem->inventoryType(), ref,
                                                       count);
    }
    // The path must name an existing list: getInventory answers null for others, and the result is
    // dereferenced here.
    kez::RefList& list(const std::string& kind, std::vector<int> path) {
        return *InventoryController::getInventory(kind, path);
    }
};

TEST_F(InventoryTest, GetInventoryHandsOutTheLiveListsOrNull) {
    auto backgrounds = InventoryController::getInventory("workshopInventory", {4, 0, 1});
    ASSERT_NE(backgrounds, nullptr);
    EXPECT_EQ(backgrounds, KezMain::workshopInventory[4][0][1]);
    // Written through the returned pointer and read back through KezMain, which shows that no copy
    // was handed out. Background001 is there from the starting arrays.
    backgrounds->push_back("Background000");
    std::sort(backgrounds->begin(), backgrounds->end());
    EXPECT_EQ(*KezMain::workshopInventory[4][0][1],
              (kez::RefList{"Background000", "Background001"}));
    EXPECT_EQ(InventoryController::getInventory("consumableInventory", {1}),
              KezMain::consumableInventory[1]);
    // In turn: first, second and third index too large, a negative index, a path too short, and an
    // empty path.
    for (std::vector<int> bad :
         {std::vector<int>{5, 0, 0}, {4, 2, 0}, {4, 0, 3}, {-1, 0, 0}, {4, 0}, {}})
        EXPECT_EQ(InventoryController::getInventory("workshopInventory", bad), nullptr);
    EXPECT_EQ(InventoryController::getInventory("consumableInventory", {2}), nullptr);
    EXPECT_EQ(InventoryController::getInventory("toyBox", {0}), nullptr);
}

TEST_F(InventoryTest, PurchasesGoToTheirListsConsumablesOncePerUnit) {
    EXPECT_TRUE(buy("Battery02", 3));
    EXPECT_TRUE(buy("Repairkit001", 2));
    EXPECT_TRUE(buy("Battery01", 1));
    // Units stay in order of purchase, unsorted: three of Battery02 come before the later
    // Battery01.
    EXPECT_EQ(list("consumableInventory", {0}),
              (kez::RefList{"Battery02", "Battery02", "Battery02", "Battery01"}));
    EXPECT_EQ(list("consumableInventory", {1}), (kez::RefList{"Repairkit001", "Repairkit001"}));
    EXPECT_FALSE(buy("Battery01", 0));

    EXPECT_TRUE(buy("Core007", 5));  // a workshop item is filed once whatever the count
    EXPECT_TRUE(buy("Game003"));
    EXPECT_EQ(list("workshopInventory", {2, 0, 1}), (kez::RefList{"Core007"}));
    EXPECT_EQ(list("workshopInventory", {3, 1, 0}), (kez::RefList{"Game003"}));
}

TEST_F(InventoryTest, BodyDecalsWornOnWingsAreFiledAmongWingDecalsToo) {
    EXPECT_TRUE(buy("CosmeticBodyDecal001"));  // wings too
    EXPECT_TRUE(buy("CosmeticBodyDecal002"));  // torso only
    EXPECT_EQ(list("workshopInventory", {0, 2, 1}),
              (kez::RefList{"CosmeticBodyDecal001", "CosmeticBodyDecal002"}));
    EXPECT_EQ(list("workshopInventory", {0, 3, 1}), (kez::RefList{"CosmeticBodyDecal001"}));
}

TEST_F(InventoryTest, NothingIsFiledWithoutARecordOrAKnownKind) {
    KezMain::storeItem.reset();
    EXPECT_FALSE(InventoryController::addItemToInventory("workshopInventory", "Core001", 1));
    KezMain::storeItem = ItemsForCompiler::createItem("Core001");
    EXPECT_FALSE(InventoryController::addItemToInventory("elsewhere", "Core001", 1));
    // The kind is known here, but a workshop record does not belong in a consumable list.
    EXPECT_FALSE(InventoryController::addItemToInventory("consumableInventory", "Core001", 1));
    EXPECT_TRUE(list("workshopInventory", {2, 0, 1}).empty());
    EXPECT_NE(InventoryController::getInventoryItem("Hdd001"), nullptr);
    EXPECT_EQ(InventoryController::getInventoryItem("Hdd999"), nullptr);
}

}  // namespace
