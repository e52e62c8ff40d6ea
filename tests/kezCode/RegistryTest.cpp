#include <gtest/gtest.h>

#include "ItemsForCompiler.h"
#include "storeItems/StoreItem.h"

namespace {

TEST(Registry, NamesItDoesNotHoldGiveNothing) {
    // Names come from saved games and data: anything may arrive.
    for (const char* bad : {"", "Stock/Internal", "Core000", "core007", "Core007 ", "Game",
                            "kezCode.storeItems.Core007", "../Core007", "Background001\n"}) {
        EXPECT_EQ(ItemsForCompiler::createItem(bad), nullptr) << '"' << bad << '"';
        EXPECT_EQ(ItemsForCompiler::createWorkshopItem(bad), nullptr) << '"' << bad << '"';
        EXPECT_EQ(ItemsForCompiler::createConsumable(bad), nullptr) << '"' << bad << '"';
    }
    EXPECT_EQ(ItemsForCompiler::createByFullName("kezCode.storeItems."), nullptr);
    EXPECT_EQ(ItemsForCompiler::createByFullName("Core007"), nullptr);
    EXPECT_EQ(ItemsForCompiler::createClip("kezCode.games."), nullptr);
    EXPECT_EQ(ItemsForCompiler::createClip("kezCode.storeItems.Core007"), nullptr);
    EXPECT_FALSE(ItemsForCompiler::has("kezCode.mivTypes.NoSuchKind_larva"));
}

TEST(Registry, FullNamesArePrefixAndShortNameJoined) {
    EXPECT_TRUE(ItemsForCompiler::has("kezCode.storeItems.Core007"));
    EXPECT_TRUE(ItemsForCompiler::has("kezCode.storeItems.Stock"));
    EXPECT_FALSE(ItemsForCompiler::has("kezCode.storeItems.Stock/Internal"));
    auto item = ItemsForCompiler::createByFullName(ItemsForCompiler::STORE_ITEMS + "Background001");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getReference(), "Background001");
    // The background record of the same short name is another group's type.
    EXPECT_EQ(ItemsForCompiler::createByFullName(ItemsForCompiler::BGS + "Background001"), nullptr);
}

TEST(Registry, HoldsEveryItemTypeOnceUnderTheItemPrefix) {
    const auto names = ItemsForCompiler::namesWithPrefix(ItemsForCompiler::STORE_ITEMS);
    EXPECT_EQ(names.size(), 324u);
    for (const std::string& name : names) {
        auto item = ItemsForCompiler::createByFullName(name);
        ASSERT_NE(item, nullptr) << name;
    }
}

TEST(Registry, WrongBaseGivesNothingFromTheTypedCreators) {
    EXPECT_EQ(ItemsForCompiler::createConsumable("Core007"), nullptr);
    EXPECT_EQ(ItemsForCompiler::createWorkshopItem("Battery01"), nullptr);
    EXPECT_NE(ItemsForCompiler::createConsumable("Battery01"), nullptr);
    EXPECT_NE(ItemsForCompiler::createConsumable("Repairkit009"), nullptr);
}

}  // namespace
