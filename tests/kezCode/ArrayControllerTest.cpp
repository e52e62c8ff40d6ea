/*
 * Checks the lists a new game starts from: a tree addressed by category, group and list index, two
 * consumable lists and the nub tables. A table of expected paths is compared with the built tree
 * in both directions, so a missing list and an extra one both fail. The lists are held by pointer,
 * so the tests compare pointers as well as contents to tell shared lists from separate ones.
 */
#include <gtest/gtest.h>

#include <set>

#include "KezMain.h"
#include "controllers/ArrayController.h"

namespace {

using Path = std::vector<int>;

// Every addressable list of the tree, as the store, the menus and the saved game address them.
std::vector<Path> allPaths() {
    std::vector<Path> out = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 2, 1}, {0, 3, 0},
                             {0, 3, 1}, {0, 4, 0}, {2, 1, 0}, {2, 2, 0}, {3, 1, 0},
                             {4, 0, 0}, {4, 0, 1}, {4, 0, 2}, {4, 1, 0}, {4, 1, 1}};
    for (int b = 0; b < 6; ++b) {
        out.push_back({1, b, 0});
        out.push_back({1, b, 1});
    }
    for (int c = 0; c < 10; ++c) out.push_back({2, 0, c});
    for (int c = 0; c < 7; ++c) out.push_back({3, 0, c});
    return out;
}

TEST(ArrayControllerTest, StartingTreeHasEveryPathAndOnlyTheFirstBackground) {
    KezMain::resetRecordForTests();
    auto built = ArrayController().setupStartingArrays();
    const auto& tree = built.workshopInventory;
    const auto paths = allPaths();
    // Nothing beyond the paths above.
    size_t leaves = 0;
    for (const auto& category : tree)
        for (const auto& group : category) leaves += group.size();
    // The table holds 15 + 12 + 10 + 7 = 44 paths. Equal counts, together with the lookup of each
    // path below, leave no room for a list outside the table.
    EXPECT_EQ(leaves, paths.size());
    for (const Path& p : paths) {
        ASSERT_LT(size_t(p[0]), tree.size());
        ASSERT_LT(size_t(p[1]), tree[p[0]].size());
        ASSERT_LT(size_t(p[2]), tree[p[0]][p[1]].size());
        const auto& list = tree[p[0]][p[1]][p[2]];
        ASSERT_NE(list, nullptr);
        if (p == Path{4, 0, 1})
            EXPECT_EQ(*list, (kez::RefList{"Background001"}));
        else
            EXPECT_TRUE(list->empty()) << p[0] << p[1] << p[2];
    }
    // One placeholder stands first in all six modification groups; every other list is its own.
    std::set<kez::RefList*> distinct;
    for (const Path& p : paths) distinct.insert(tree[p[0]][p[1]][p[2]].get());
    // The six {1, b, 0} paths share one pointer and add one entry to the set instead of six, so 44
    // paths give 39 distinct lists.
    EXPECT_EQ(distinct.size(), paths.size() - 5);
    for (int b = 1; b < 6; ++b) EXPECT_EQ(tree[1][b][0], tree[1][0][0]);

    ASSERT_EQ(built.consumableInventory.size(), 2u);
    EXPECT_TRUE(built.consumableInventory[0]->empty());
    EXPECT_TRUE(built.consumableInventory[1]->empty());
    EXPECT_NE(built.consumableInventory[0], built.consumableInventory[1]);
}

TEST(ArrayControllerTest, NubTablesPerKindAndEveryBuildIsNew) {
    KezMain::resetRecordForTests();
    auto first = ArrayController().setupStartingArrays();
    ASSERT_EQ(first.headNubCountPerType.size(), 5u);
    ASSERT_EQ(first.bodyNubCountPerType.size(), 5u);
    EXPECT_EQ(first.headNubCountPerType[4], (std::vector<kez::Number>{9, 14, 11}));
    EXPECT_EQ(first.headNubCountPerType[0], (std::vector<kez::Number>{9, 14, 11}));
    EXPECT_EQ(first.headNubCountPerType[1], (std::vector<kez::Number>{0, 0, 0}));
    for (const auto& body : first.bodyNubCountPerType)
        EXPECT_EQ(body, (std::vector<kez::Number>{0, 0, 0}));

    first.workshopInventory[2][0][1]->push_back("Core001");
    auto second = ArrayController().setupStartingArrays();
    // first still owns its list here, so its address can't be reused and differing pointers do
    // mean a new list.
    EXPECT_NE(second.workshopInventory[2][0][1], first.workshopInventory[2][0][1]);
    EXPECT_TRUE(second.workshopInventory[2][0][1]->empty());
}

}  // namespace
