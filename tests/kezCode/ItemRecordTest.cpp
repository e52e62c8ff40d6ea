/*
 * Checks item records at three stages: bare records straight from their constructors, records
 * changed through their setters, and items that ItemsForCompiler builds from a reference. Some
 * comparisons are between pointers and others between the lists behind them, which tells a shared
 * list from one that merely has equal contents. The last test passes an item through the shared
 * KezMain::storeItem and clears it at the end, so the item does not stay there for later tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ItemsForCompiler.h"
#include "KezMain.h"
#include "storeItems/Consumable.h"
#include "storeItems/Stock.h"
#include "storeItems/Unmodified.h"
#include "storeItems/WorkshopInventoryItem.h"

namespace {

// The order counts as well as the names, since two vectors are equal only when they match element
// by element.
const std::vector<std::string> ALL_STAGES = {"larva", "young", "adult", "mature"};

TEST(ItemRecord, BareRecordsAnswerTheirDefaults) {
    WorkshopInventoryItem w;
    EXPECT_EQ(w.inventoryType(), "workshopInventory");
    EXPECT_EQ(*w.getAgeRequirement(), ALL_STAGES);
    EXPECT_EQ(w.getAgeRequirementCaps(), "LARVA");
    EXPECT_EQ(w.getThumbName(), "");
    EXPECT_EQ(w.getStats(), nullptr);
    EXPECT_EQ(w.getSubInventory(), nullptr);
    // An unpriced record answers NaN, which compares unequal even to itself, so EXPECT_EQ could
    // not express this check.
    EXPECT_TRUE(std::isnan(w.getPrice()));

    Consumable c;
    EXPECT_EQ(c.inventoryType(), "consumableInventory");
    EXPECT_EQ(c.getCharge(), 0);
    EXPECT_EQ(c.getSubInventory(), 999999);
    EXPECT_EQ(*c.getAgeRequirement(), ALL_STAGES);
    EXPECT_EQ(Consumable(1234).getCharge(), 1234);
}

TEST(ItemRecord, SettersStoreWhatTheyAreGiven) {
    WorkshopInventoryItem w;
    auto stages = std::make_shared<const std::vector<std::string>>(
        std::vector<std::string>{"adult", "mature"});
    w.setAgeRequirement(stages, "ADULT");
    w.setPrice(42);
    w.setThumbName("X");
    // Compares the shared pointers, not the stages: the setter has to keep the very list it was
    // given, and an equal copy would fail here.
    EXPECT_EQ(w.getAgeRequirement(), stages);
    EXPECT_EQ(w.getAgeRequirementCaps(), "ADULT");
    EXPECT_EQ(w.getPrice(), 42);
    EXPECT_EQ(w.getThumbName(), "X");
}

TEST(ItemRecord, PlaceholdersStandForEmptySlots) {
    for (const char* name : {"Stock", "Unmodified"}) {
        auto item = ItemsForCompiler::createWorkshopItem(name);
        ASSERT_NE(item, nullptr) << name;
        EXPECT_EQ(*item->getSubInventory(), (std::vector<kez::Int>{0, 0, 0})) << name;
        EXPECT_EQ(item->getPrice(), 0) << name;
        EXPECT_EQ(item->getName(), "") << name;
        EXPECT_EQ(item->getDetails(), "") << name;
        EXPECT_EQ(item->getStats(), nullptr) << name;
        EXPECT_EQ(item->getAgeRequirementCaps(), "LARVA") << name;
    }
    // Stock is created under one string and answers another as its reference, whereas Unmodified
    // answers the string it was created with.
    EXPECT_EQ(ItemsForCompiler::createItem("Stock")->getReference(), "Stock/Internal");
    EXPECT_EQ(ItemsForCompiler::createItem("Unmodified")->getReference(), "Unmodified");
    EXPECT_NE(std::dynamic_pointer_cast<Stock>(ItemsForCompiler::createItem("Stock")), nullptr);
}

TEST(ItemRecord, OneTypeHandsOutOneListAndEqualPathsOfOtherTypesAreApart) {
    auto a = ItemsForCompiler::createWorkshopItem("CosmeticBodyColour001");
    auto b = ItemsForCompiler::createWorkshopItem("CosmeticBodyColour001");
    auto other = ItemsForCompiler::createWorkshopItem("CosmeticBodyColour002");
    ASSERT_TRUE(a && b && other);
    EXPECT_NE(a, b);
    // Two separate items of one type must hand out the same list object. The colour 002 item below
    // has equal numbers in its path but must hold them in a different object, hence one comparison
    // by pointer and one by contents.
    EXPECT_EQ(a->getSubInventory(), b->getSubInventory());
    EXPECT_EQ(a->getAgeRequirement(), b->getAgeRequirement());
    EXPECT_NE(a->getSubInventory(), other->getSubInventory());
    EXPECT_EQ(*a->getSubInventory(), *other->getSubInventory());

    auto core1 = ItemsForCompiler::createWorkshopItem("Core007");
    auto core2 = ItemsForCompiler::createWorkshopItem("Core007");
    EXPECT_EQ(core1->getStats(), core2->getStats());
    EXPECT_EQ(ItemsForCompiler::createWorkshopItem("Stock")->getSubInventory(),
              ItemsForCompiler::createWorkshopItem("Stock")->getSubInventory());
}

TEST(ItemRecord, AnItemIsItsOwnClipRestingOnItsFirstFrame) {
    auto item = ItemsForCompiler::createItem("Core007");
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isPlaying());
    EXPECT_EQ(item->currentFrame(), 1);
    // The store keeps the item on show as a clip and reads it back as its record.
    KezMain::storeItem = item;
    auto back = std::dynamic_pointer_cast<WorkshopInventoryItem>(KezMain::storeItem);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getReference(), "Core007");
    // The tile's display name is the reference; the item's own name stays its text.
    back->setName(back->getReference());
    EXPECT_EQ(back->name(), "Core007");
    EXPECT_EQ(back->getName(), "3GHz Octo Processor Core.");
    KezMain::storeItem.reset();
}

}  // namespace
