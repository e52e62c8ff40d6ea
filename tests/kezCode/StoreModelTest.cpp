/*
 * Holds the store's category table to a second copy written out by hand, then checks it against
 * the items it names. Expected lists are built from a word and a number range and compared for
 * content and order. Listed references are then turned into real items, which catches names that
 * build nothing, stand in two lists or differ in age requirement from their neighbours. The last
 * tests cover look-ups by key and the loader's refusal of bad files.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "ItemsForCompiler.h"
#include "models/StoreModel.h"
#include "storeItems/ItemTables.h"
#include "storeItems/WorkshopInventoryItem.h"

namespace {

using Refs = std::vector<std::string>;

// "Mem" 1..8 width 3 -> Mem001 .. Mem008
Refs range(const std::string& word, int from, int to, int width = 3) {
    // Zeros fill the number up to width: 7 at width 3 becomes 007, while 111 gets none. No number
    // may have more digits than width, because the subtraction is unsigned and would wrap round to
    // an enormous count of zeros.
    Refs out;
    for (int n = from; n <= to; ++n) {
        std::string num = std::to_string(n);
        out.push_back(word + std::string(width - num.size(), '0') + num);
    }
    return out;
}

// Takes a by value, so the caller's list stays as it was. Order is kept, which COOLING relies on:
// fans first, then heatsinks.
Refs join(Refs a, const Refs& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The store's categories as designed, in declared order.
const std::vector<std::pair<std::string, Refs>>& designed() {
    // Built at the first call and kept, so the returned reference stays valid. The vector holds
    // the rows in the order written; a map would sort them and break the comparison with
    // categoryKeys().
    static const std::vector<std::pair<std::string, Refs>> table = {
        {"DECALS", range("CosmeticBodyDecal", 1, 111)},
        {"BODY_COLOURS", range("CosmeticBodyColour", 1, 11)},
        {"BODY_MODS", range("CosmeticBodyMod", 1, 11)},
        {"EYE_COLOURS", range("CosmeticEyeColour", 1, 10)},
        {"EYE_MODS", range("CosmeticEyeMod", 1, 11)},
        {"HALO_COLOURS", range("CosmeticHaloColour", 1, 11)},
        {"HALO_MODS", range("CosmeticHaloMod", 1, 4)},
        {"HEAD_COLOURS", range("CosmeticHeadColour", 1, 11)},
        {"HEAD_MODS", range("CosmeticHeadMod", 1, 8)},
        {"LEG_MODS", range("CosmeticLegMod", 1, 8)},
        {"WING_COLOURS", range("CosmeticWingColour", 1, 11)},
        {"WING_MODS", range("CosmeticWingMod", 1, 8)},
        {"STATIC_BACKGROUNDS",
         {"Background002", "Background003", "Background005", "Background006", "Background007",
          "Background008"}},
        {"ANIMATED_BACKGROUNDS", {"Background001", "Background004"}},
        {"GUI_FRAMES", range("GUIFrame", 1, 3, 2)},
        {"OVERLAYS", range("GUIOverlay", 1, 5, 2)},
        {"EDU_ENG", {"Education001EN"}},
        {"BATTERY_CELLS", range("Battery", 1, 4, 2)},
        {"BATTERY_PACKS", range("Battery", 5, 6, 2)},
        {"BATTERY_RECHARGEABLE", range("Battery", 7, 9, 2)},
        {"BATTERY_ADVANCED", range("Battery", 10, 11, 2)},
        {"1DB", {}},
        {"10DB", {}},
        {"100DB", {}},
        {"TOYS", {"ToyBobayBish"}},
        {"ACTIVITIES", {}},
        {"BALLS", {}},
        {"DECORATIONS", {}},
        {"SCENES", {}},
        {"CO_OP", {}},
        {"LOCATIONS", {}},
        {"BASIC_PROGRAMS",
         {"Program01autoDefrag", "Program02memManager", "Program03spaceSaver", "Program04overclock",
          "Program05optimizer", "Program06biosFlash", "Program07autoUpdate", "Program08drivers",
          "Program09debugger"}},
        {"MEMORY", range("Mem", 1, 8)},
        {"CORES", range("Core", 1, 9)},
        {"STORAGE", range("Hdd", 1, 4)},
        {"DRAWERS", range("Drawer", 1, 2)},
        {"CAPACITORS", range("Power", 1, 5)},
        {"COOLING", join(range("Fan", 1, 6), range("Heatsink", 1, 3))},
        {"BRAINS", {"Brain001"}},
        {"COMMS", range("Comms", 1, 4)},
        {"STASIS", range("Stasis", 1, 2)},
        {"MAINTENANCE", range("Repairkit", 1, 8)},
        {"GAMES_PUZZLE", {"Game004"}},
        {"GAMES_MEMORY", {"Game001", "Game003"}},
        {"GAMES_CHALLENGE", {"Game002"}},
        {"GAMES_SKILL", {}},
        {"GAMES_ACTION", {}},
    };
    return table;
}

TEST(StoreModel, HoldsTheFortySevenCategoriesInStoreOrder) {
    const StoreModel model;
    std::vector<std::string> keys;
    std::size_t refs = 0;
    for (const auto& [key, items] : designed()) {
        keys.push_back(key);
        refs += items.size();
        EXPECT_EQ(model.requestStoreItems(key), items) << key;
    }
    EXPECT_EQ(StoreModel::categoryKeys(), keys);
    EXPECT_EQ(keys.size(), 47u);
    // The twelve rows from DECALS to WING_MODS give 215 and the rest 94. Adding an item to a row
    // or dropping one changes this number too.
    EXPECT_EQ(refs, 309u);
}

TEST(StoreModel, EveryReferenceIsAnItemAndACategorySharesOneAgeRequirement) {
    const StoreModel model;
    std::set<std::string> listed;
    for (const std::string& key : StoreModel::categoryKeys()) {
        const kez::RefList& refs = model.requestStoreItems(key);
        if (refs.empty()) continue;
        auto first = ItemsForCompiler::createItem(refs.front());
        ASSERT_NE(first, nullptr) << key;
        // Gathers the distinct owned-list paths of this category. Items that fail the cast below
        // add nothing, so a category without workshop items ends with an empty set and still
        // passes.
        std::set<std::vector<kez::Int>> paths;
        for (const std::string& ref : refs) {
            auto item = ItemsForCompiler::createItem(ref);
            ASSERT_NE(item, nullptr) << key << " " << ref;
            EXPECT_EQ(*item->getAgeRequirement(), *first->getAgeRequirement()) << ref;
            EXPECT_EQ(item->getAgeRequirementCaps(), first->getAgeRequirementCaps()) << ref;
            if (auto w = std::dynamic_pointer_cast<WorkshopInventoryItem>(item))
                paths.insert(*w->getSubInventory());
            EXPECT_TRUE(listed.insert(ref).second) << ref << " stands in two lists";
        }
        // One owned list per category, but for the two mixed ones.
        const bool mixed = key == "COOLING" || key == "ANIMATED_BACKGROUNDS";
        EXPECT_LE(paths.size(), mixed ? 2u : 1u) << key;
    }
    // What the store never offers: the unlisted games, the placeholders and the overhaul kit.
    Refs unlisted = join(range("Game", 5, 16), {"Stock", "Unmodified", "Repairkit009"});
    for (const std::string& ref : unlisted) EXPECT_EQ(listed.count(ref), 0u) << ref;
    // No reference is listed twice, so 309 listed and 15 unlisted (twelve games and three others)
    // make 324.
    EXPECT_EQ(listed.size() + unlisted.size(), 324u);
}

TEST(StoreModel, TheAgeGateOfAPageIsItsFirstItems) {
    const StoreModel model;
    const std::pair<const char*, const char*> gates[] = {
        {"HALO_COLOURS", "MATURE"}, {"WING_MODS", "MATURE"}, {"LEG_MODS", "ADULT"},
        {"BODY_MODS", "YOUNG"},     {"BRAINS", "YOUNG"},     {"COMMS", "YOUNG"},
        {"DECALS", "LARVA"},        {"MAINTENANCE", "LARVA"}};
    for (const auto& [key, caps] : gates) {
        // Looking at the first item is enough, since the test above shows that a category's items
        // share one requirement.
        auto first = ItemsForCompiler::createItem(model.requestStoreItems(key).front());
        EXPECT_EQ(first->getAgeRequirementCaps(), caps) << key;
    }
}

TEST(StoreModel, ListsAreTheTablesOwnAndUnknownKeysGiveAnEmptyList) {
    const StoreModel model;
    // Compares addresses, not contents: both spellings must lead to the very same list.
    EXPECT_EQ(&model.requestStoreItems("CO-OP"), &model.requestStoreItems("CO_OP"));
    EXPECT_TRUE(model.requestStoreItems("CO-OP").empty());
    EXPECT_EQ(&model.requestStoreItems("MEMORY"), &model.requestStoreItems("MEMORY"));
    const StoreModel other;
    EXPECT_NE(&model.requestStoreItems("MEMORY"), &other.requestStoreItems("MEMORY"));
    // Keys must match exactly: lower case, a trailing space, a bare prefix or an extra character
    // gives an empty list, not an exception.
    for (const char* unknown : {"", "decals", "DECALS ", "GAMES_", "sp", "CO-OP2"})
        EXPECT_TRUE(model.requestStoreItems(unknown).empty()) << unknown;
}

TEST(StoreModel, AMalformedTableFailsLoudly) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("miv-store-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // In turn: one item in two categories, a key used twice, an item name with a space, a category
    // without its item list, no categories list at all, and text that isn't JSON.
    const char* broken[] = {
        R"({"categories":[{"key":"A","items":["X1"]},{"key":"B","items":["X1"]}]})",
        R"({"categories":[{"key":"A","items":[]},{"key":"A","items":[]}]})",
        R"({"categories":[{"key":"A","items":["a b"]}]})",
        R"({"categories":[{"key":"A"}]})",
        R"({"cats":[]})",
        "not json",
    };
    for (const char* text : broken) {
        // The stream is a temporary, flushed and closed at the end of this statement, before
        // loadTable reads the file. Opening it also empties the file, so nothing is left of the
        // case before.
        std::ofstream(dir / "store.json") << text;
        EXPECT_THROW(StoreModel::loadTable(dir / "store.json"), ItemTableError) << text;
    }
    EXPECT_THROW(StoreModel::loadTable(dir / "absent.json"), ItemTableError);
    std::filesystem::remove_all(dir);
}

}  // namespace
