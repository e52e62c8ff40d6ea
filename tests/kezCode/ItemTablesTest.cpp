/*
 * Compares the shipped item tables with what the game makes of them, and feeds broken tables to
 * the loader to see them refused. The main test parses the JSON files itself and uses each row as
 * the expected answer for the item created under that row's reference, so a field lost or altered
 * between file and item shows up. Other tests walk the loaded types for values that later
 * arithmetic depends on. The refusal tests expect an ItemTableError whose message tells the reader
 * where to look.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "ItemsForCompiler.h"
#include "platform/Assets.h"
#include "storeItems/BatteryItem.h"
#include "storeItems/BodyDecalItem.h"
#include "storeItems/EyeColourItem.h"
#include "storeItems/GameItem.h"
#include "storeItems/ItemTables.h"

using nlohmann::json;

namespace {

// The label names the youngest stage allowed, and the list runs from there to the oldest: ADULT
// gives adult and mature. LARVA has no branch of its own and comes out of the last return with the
// four stages.
std::vector<std::string> stagesOf(const std::string& label) {
    if (label == "YOUNG") return {"young", "adult", "mature"};
    if (label == "ADULT") return {"adult", "mature"};
    if (label == "MATURE") return {"mature"};
    return {"larva", "young", "adult", "mature"};
}

// Parsing here throws on malformed or unreadable input, so a bad file ends the calling test with
// an error instead of giving an empty table that would pass with no rows checked.
json readTable(const std::string& file) {
    std::ifstream in(platform::assetPath("items/" + file));
    return json::parse(in);
}

// Every row of the shipped tables, read straight from the files, against the item that the
// registry creates under its reference.
TEST(ItemTables, EveryRowCreatesAnItemThatAnswersItsRow) {
    // Counted so that the loops cannot pass by visiting too little. The total at the end requires
    // 322 table rows, so adding or removing a row means changing that number too.
    int rows = 0;
    for (const std::string& file : ItemTables::tableFiles()) {
        const json table = readTable(file);
        for (const json& group : table["groups"]) {
            const std::string kind = group["kind"];
            // Age belongs to the group and not to the row, and a group without one is open from
            // the larva stage.
            const std::string label = group.value("age", "LARVA");
            for (const json& row : group["items"]) {
                ++rows;
                const std::string ref = row["ref"];
                // Adds the file and reference to any failure reported in this pass of the loop;
                // the expectations below carry no message of their own.
                SCOPED_TRACE(file + " " + ref);
                auto item = ItemsForCompiler::createItem(ref);
                ASSERT_NE(item, nullptr);
                EXPECT_EQ(item->getReference(), ref);
                EXPECT_EQ(item->getPrice(), row["price"].get<double>());
                EXPECT_EQ(*item->getAgeRequirement(), stagesOf(label));
                EXPECT_EQ(item->getAgeRequirementCaps(), label);
                EXPECT_EQ(item->getThumbName(), row.value("thumb", ""));

                const ItemType* type = ItemTables::instance().find(ref);
                ASSERT_NE(type, nullptr);
                if (kind == "decal") {
                    EXPECT_EQ(type->detailsKey, "");
                    EXPECT_EQ(item->getName(), row["name"].get<std::string>());
                } else {
                    // Text keys are built from a stem, which is the row's textKey if it has one
                    // and otherwise its reference. Without a textKey, Core007 must lead to
                    // Core007_nom and Core007_deetz. Decals differ: their name stands in the row
                    // itself and their details key stays empty.
                    const std::string stem = row.value("textKey", ref);
                    EXPECT_EQ(type->nameKey, stem + "_nom");
                    EXPECT_EQ(type->detailsKey, stem + "_deetz");
                }

                if (kind == "battery" || kind == "consumable") {
                    auto c = std::dynamic_pointer_cast<Consumable>(item);
                    ASSERT_NE(c, nullptr);
                    EXPECT_EQ(c->getSubInventory(), group["index"].get<int>());
                    EXPECT_EQ(c->inventoryType(), "consumableInventory");
                    if (kind == "battery") {
                        auto b = std::dynamic_pointer_cast<BatteryItem>(item);
                        ASSERT_NE(b, nullptr);
                        EXPECT_EQ(b->getCharge(), row["charge"].get<int>());
                        EXPECT_EQ(b->getRequiredCaddy(), row["caddy"].get<std::string>());
                        EXPECT_EQ(b->corrosion, row["corrosion"].get<double>());
                        EXPECT_EQ(b->happiness, row["happiness"].get<double>());
                        EXPECT_EQ(b->rechargeable, row["rechargeable"].get<bool>());
                        EXPECT_EQ(b->numCharges, row["numCharges"].get<int>());
                        EXPECT_EQ(b->diminishVal, row.value("diminishVal", 0.0));
                    } else {
                        EXPECT_EQ(c->getCharge(), 0);
                    }
                    // The checks below want a workshop item placed by a path of several numbers.
                    // Battery and consumable groups are placed by a single index, so they must
                    // leave the loop body here.
                    continue;
                }
                auto w = std::dynamic_pointer_cast<WorkshopInventoryItem>(item);
                ASSERT_NE(w, nullptr);
                EXPECT_EQ(w->inventoryType(), "workshopInventory");
                EXPECT_EQ(*w->getSubInventory(), group["path"].get<std::vector<int>>());
                // A row without stats must give a null pointer, not an empty list, because callers
                // such as the drive test below use the pointer to tell whether stats exist.
                if (row.contains("stats")) {
                    ASSERT_NE(w->getStats(), nullptr);
                    EXPECT_EQ(*w->getStats(), row["stats"].get<std::vector<double>>());
                } else {
                    EXPECT_EQ(w->getStats(), nullptr);
                }
                if (kind == "decal") {
                    auto d = std::dynamic_pointer_cast<BodyDecalItem>(item);
                    ASSERT_NE(d, nullptr);
                    EXPECT_EQ(d->wingAlso, row["wings"].get<bool>());
                }
                if (kind == "game") {
                    auto g = std::dynamic_pointer_cast<GameItem>(item);
                    ASSERT_NE(g, nullptr);
                    EXPECT_EQ(g->getGameClassName(), row["gameClass"].get<std::string>());
                }
                if (kind == "eyeColour") {
                    auto e = std::dynamic_pointer_cast<EyeColourItem>(item);
                    ASSERT_NE(e, nullptr);
                    // The table writes the tint as hexadecimal text, so base 16 is needed: "ff"
                    // would be read as 255.
                    EXPECT_EQ(e->getTint(),
                              std::stoul(row["tint"].get<std::string>(), nullptr, 16));
                }
            }
        }
    }
    // With the two placeholders, which are not table rows.
    EXPECT_EQ(rows + 2, 324);
}

TEST(ItemTables, StatsCannotMakeTheFreeSpaceMeaningless) {
    // Free space is a share of the fitted drive's capacity: every drive must have one.
    int drives = 0;
    for (const ItemType& t : ItemTables::instance().types()) {
        if (!t.stats) continue;
        for (double v : *t.stats) EXPECT_TRUE(std::isfinite(v)) << t.reference;
        if (t.family == "hard drives") {
            ++drives;
            EXPECT_GT((*t.stats)[itemValues::STAT_SPACE], 0) << t.reference;
        }
    }
    // Keeps the test from passing on nothing. If the family were renamed, or a drive lost its
    // stats and was skipped above, the count would fall below four and fail here.
    EXPECT_EQ(drives, 4);
}

TEST(ItemTables, WingDecalLayersNeedAFramePerWingDecalBesidesEntryAndUnmodified) {
    EXPECT_EQ(ItemTables::instance().wingDecalLayerFrames(), 54);
}

// The parameter is a pair: the text of a broken table, and a word that the error message has to
// contain.
class BrokenTable : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(BrokenTable, FailsLoudlyNamingTheField) {
    const auto& [text, field] = GetParam();
    // A fresh object takes the broken table, so the shared instance used by the other tests is
    // left alone.
    ItemTables tables;
    try {
        tables.addTable("broken.json", json::parse(text));
        // Reached only if the table was accepted. An exception of a type other than ItemTableError
        // is not caught below and fails the test as well.
        FAIL() << "accepted " << text;
    } catch (const ItemTableError& e) {
        EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("broken.json"), std::string::npos) << e.what();
    }
}

// Joins adjacent string literals at compile time, so both arguments must be literals and not
// variables. The first supplies the kind and the path or index, the second the comma-separated
// rows, and the macro closes the brackets it opened.
#define GROUP(kindAndPlace, rows) \
    R"({"groups":[{"family":"f",)" kindAndPlace R"(,"items":[)" rows "]}]}"

// The cases cover missing fields, wrong lengths, values out of range, unknown names and fields
// that do not suit the kind. The expected word is usually the field at fault; for a repeated
// reference it is "twice", taken from the message. A rechargeable battery with zero charges must
// be refused at numCharges.
INSTANTIATE_TEST_SUITE_P(
    ItemTables, BrokenTable,
    ::testing::Values(
        std::pair{R"({"rows":[]})", "rows"}, std::pair{R"({"groups":[]})", "groups"},
        std::pair{GROUP(R"("kind":"workshop","path":[1,2])", R"({"ref":"A1","price":1})"), "path"},
        std::pair{GROUP(R"("kind":"workshop","path":[1,2,3])", R"({"ref":"A1"})"), "price"},
        std::pair{GROUP(R"("kind":"workshop","path":[1,2,3])", R"({"ref":"A1","price":-5})"),
                  "price"},
        std::pair{GROUP(R"("kind":"workshop","path":[1,2,3])",
                        R"({"ref":"A1","price":1,"stats":[1,2,3,4]})"),
                  "stats"},
        std::pair{
            GROUP(R"("kind":"workshop","path":[1,2,3])", R"({"ref":"A1","price":1,"prize":2})"),
            "prize"},
        std::pair{GROUP(R"("kind":"workshop","path":[1,2,3])",
                        R"({"ref":"A1","price":1},{"ref":"A1","price":2})"),
                  "twice"},
        std::pair{GROUP(R"("kind":"workshop","path":[1,2,3])", R"({"ref":"A/1","price":1})"),
                  "ref"},
        std::pair{
            GROUP(R"("kind":"workshop","path":[1,2,3],"age":"TEEN")", R"({"ref":"A1","price":1})"),
            "age"},
        std::pair{GROUP(R"("kind":"gadget","path":[1,2,3])", R"({"ref":"A1","price":1})"), "kind"},
        std::pair{GROUP(R"("kind":"consumable","path":[1,2,3])", R"({"ref":"A1","price":1})"),
                  "path"},
        std::pair{
            GROUP(R"("kind":"eyeColour","path":[0,4,0])", R"({"ref":"E1","price":1,"tint":"red"})"),
            "tint"},
        std::pair{GROUP(R"("kind":"decal","path":[0,2,1])",
                        R"({"ref":"D1","price":1,"name":"n","details":"T","wings":true})"),
                  "details"},
        std::pair{GROUP(R"("kind":"battery","index":0)",
                        R"({"ref":"B1","price":1,"charge":5,"caddy":"Stock","corrosion":0,
                            "happiness":0,"rechargeable":true,"numCharges":0,
                            "details":[{"key":"k"}]})"),
                  "numCharges"},
        std::pair{GROUP(R"("kind":"battery","index":0)",
                        R"({"ref":"B1","price":1,"charge":5,"caddy":"Stock","corrosion":0,
                            "happiness":0,"rechargeable":false,"numCharges":0,
                            "details":[{"value":"colour"}]})"),
                  "details"}));

TEST(ItemTables, AMissingTableFileIsNamed) {
    // The process id in the name keeps test runs going on at the same time from sharing the
    // directory, which has to be empty for this test.
    const auto dir = std::filesystem::temp_directory_path() /
                     ("miv-items-missing-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    try {
        ItemTables::loadFrom(dir);
        FAIL();
    } catch (const ItemTableError& e) {
        // With no table present at all, hardware.json is the one the error has to name.
        EXPECT_NE(std::string(e.what()).find("hardware.json"), std::string::npos) << e.what();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
