/*
 * Checks the item tables against values written out again here, so that a slip in the tables shows
 * as a mismatch. References go through ItemsForCompiler, which builds the item; its getters are
 * then compared with the expected row, and its name and details with the text catalogue. Games,
 * decals, eye colours and batteries have tests for what only their type carries. Later tests work
 * on the text side: keys that must exist, joining battery details, and the printing of numbers.
 * The tables and the lists in KezMain are only read here, so the tests do not depend on each
 * other's order.
 */
#include <gtest/gtest.h>

#include "AllGameText.h"
#include "ItemsForCompiler.h"
#include "KezMain.h"
#include "storeItems/BatteryItem.h"
#include "storeItems/BodyDecalItem.h"
#include "storeItems/EyeColourItem.h"
#include "storeItems/GameItem.h"
#include "storeItems/ItemTables.h"
#include "storeItems/ItemTexts.h"

namespace {

using Path = std::vector<kez::Int>;
using Stats = std::vector<kez::Number>;

// One expected workshop item. Each member is checked against the built item or its table entry in
// the loop over ROWS, and prices compare exactly, which whole numbers allow in a double.
struct Row {
    const char* ref;
    double price;
    // List indexes, outermost first, in the order InventoryController::getInventory takes them:
    // {2, 0, 1} is the list the cores are filed in.
    Path path;
    // Compared with getAgeRequirementCaps(): the youngest stage that may use the item, in
    // capitals.
    const char* caps;
    // The caption that goes into the tile's name_TF field; empty where the item has none.
    const char* thumb;
    // Five zeros are not the same as an empty list: Drawer001 must answer a list of zeros, while
    // Stasis002 must answer a null pointer.
    Stats stats;  // empty: none
    // The stem can differ from the reference: Game001 is looked up as Games001_nom and
    // Games001_deetz.
    const char* textStem;
    const char* name;  // as the text catalogue holds it; the toy's only in part
};

// Written out by hand from the game's design, not from the tables.
const Row ROWS[] = {
    {"Mem001", 500, {2, 0, 0}, "LARVA", "", {4, 10, 0, 0, 2}, "Mem001", "2 GB of Basic Memory."},
    {"Mem008",
     40000,
     {2, 0, 0},
     "LARVA",
     "",
     {40, 35, 0, 0, 24},
     "Mem008",
     "24 GB of High End Memory."},
    {"Core001",
     1000,
     {2, 0, 1},
     "LARVA",
     "",
     {8, 10, 0, 199, 0},
     "Core001",
     "199MHz Basic Processor Core."},
    {"Core009",
     150000,
     {2, 0, 1},
     "LARVA",
     "",
     {60, 65, 0, 5500, 0},
     "Core009",
     "5.5GHz \"v16\" Octo-2 EE Processor Core."},
    {"Hdd001",
     2000,
     {2, 0, 2},
     "LARVA",
     "",
     {10, 10, 190, 0, 0},
     "Hdd001",
     "100GB Basic Unlocked Drive."},
    {"Hdd004",
     25000,
     {2, 0, 2},
     "LARVA",
     "",
     {5, 25, 1000, 0, 0},
     "Hdd004",
     "1TB Hard Drive + Cooling."},
    {"Drawer001",
     49500,
     {2, 0, 3},
     "LARVA",
     "RECHARGEABLE",
     {0, 0, 0, 0, 0},
     "Drawer001",
     "Rechargeable caddy for battery drawer."},
    {"Drawer002",
     250000,
     {2, 0, 3},
     "LARVA",
     "ADVANCED",
     {0, 0, 0, 0, 0},
     "Drawer002",
     "Advanced caddy for battery drawer."},
    {"Power001", 1000, {2, 0, 4}, "LARVA", "", {1, -8, 0, 0, 0}, "Power001", "Basic Capacitor."},
    {"Power005", 50000, {2, 0, 4}, "LARVA", "", {22, -40, 0, 0, 0}, "Power005", "Solar Cell Unit."},
    {"Fan006",
     20000,
     {2, 0, 5},
     "LARVA",
     "",
     {-60, 40, 0, 0, 0},
     "Fan006",
     "Liquid Nitrogen Cooling."},
    {"Brain001",
     200000,
     {2, 0, 6},
     "YOUNG",
     "",
     {5, 10, 50, 0, 0},
     "Brain001",
     "Artifical Intelligence - Synthetic Brain."},
    {"Comms004", 27000, {2, 0, 7}, "YOUNG", "", {4, 7, 5, 0, 0}, "Comms004", "Responsive Comms."},
    {"Heatsink003",
     4500,
     {2, 0, 8},
     "LARVA",
     "",
     {-20, 0, 0, 0, 0},
     "Heatsink003",
     "Active Heatsink."},
    {"Stasis002", 10000, {2, 0, 9}, "LARVA", "", {}, "Stasis002", "Stasis Capsule Upgrade."},
    {"Program03spaceSaver",
     25000,
     {2, 1, 0},
     "LARVA",
     "SPACE SAVER",
     {0, 0, -150, 0, 0},
     "Program03spaceSaver",
     "Space Saver."},
    {"Program04overclock",
     25000,
     {2, 1, 0},
     "LARVA",
     "OVERCLOCK",
     {30, 15, 30, 900, 0},
     "Program04overclock",
     "Overclock."},
    {"Program09debugger",
     25000,
     {2, 1, 0},
     "LARVA",
     "DEBUGGER",
     {0, 0, 30, 0, 0},
     "Program09debugger",
     "Debugger."},
    {"CosmeticBodyColour011",
     7000,
     {0, 2, 0},
     "LARVA",
     "",
     {},
     "CosmeticBodyColour011",
     "Stealthy Coloured Body Tint."},
    {"CosmeticHeadColour001",
     1000,
     {0, 1, 0},
     "LARVA",
     "",
     {},
     "CosmeticHeadColour001",
     "Golden Yellow Head Colouring."},
    {"CosmeticHaloColour008",
     2000,
     {0, 0, 0},
     "MATURE",
     "",
     {},
     "CosmeticHaloColour008",
     "Candy Bubble Pink Halo Tint."},
    {"CosmeticWingColour011",
     8000,
     {0, 3, 0},
     "MATURE",
     "",
     {},
     "CosmeticWingColour011",
     "Stealth Wing Tint."},
    {"CosmeticEyeColour010",
     4000,
     {0, 4, 0},
     "LARVA",
     "",
     {},
     "CosmeticEyeColour010",
     "Grey Colour."},
    {"CosmeticBodyMod010", 4995, {1, 2, 1}, "YOUNG", "", {}, "CosmeticBodyMod010", "Disco Lights."},
    {"CosmeticEyeMod011",
     4000,
     {1, 4, 1},
     "YOUNG",
     "",
     {},
     "CosmeticEyeMod011",
     "The \"Redeye\" Eye Patch."},
    {"CosmeticHaloMod001", 50000, {1, 0, 1}, "MATURE", "", {}, "CosmeticHaloMod001", "Crown."},
    {"CosmeticHeadMod005", 4000, {1, 1, 1}, "YOUNG", "", {}, "CosmeticHeadMod005", "Cans."},
    {"CosmeticLegMod008",
     7500,
     {1, 5, 1},
     "ADULT",
     "",
     {},
     "CosmeticLegMod008",
     "Bound Rag Boots."},
    {"CosmeticWingMod007",
     250000,
     {1, 3, 1},
     "MATURE",
     "",
     {},
     "CosmeticWingMod007",
     "Solar Array Mod!"},
    {"Background001", 6000, {4, 0, 1}, "LARVA", "", {}, "Background001", "Default background."},
    {"Background004",
     9000,
     {4, 0, 0},
     "LARVA",
     "",
     {},
     "Background004",
     "Night Forest background."},
    {"Background008",
     3000,
     {4, 0, 0},
     "LARVA",
     "",
     {},
     "Background008",
     "Nebula Detritus background."},
    {"Game001", 6000, {3, 1, 0}, "LARVA", "MEMORY", {}, "Games001", "Card Flipping Memory Game"},
    {"Game004", 6000, {3, 1, 0}, "LARVA", "LIGHTS OFF", {}, "Games004", "Lights Off"},
    {"Game016", 10000, {3, 1, 0}, "LARVA", "SLIDE BLOCKS", {}, "Games016", "Stack Slider"},
    {"ToyBobayBish", 7900, {3, 0, 2}, "LARVA", "", {}, "ToyBobayBish", "Bo-Bay Bish"},
    {"Education001EN",
     5000,
     {4, 1, 1},
     "LARVA",
     "ENGLISH",
     {},
     "Education001EN",
     "English Language Upgrade."},
    {"GUIFrame03", 5000, {4, 1, 0}, "LARVA", "", {}, "GUIFrame03", "Black Classic."},
    {"GUIOverlay05", 5000, {4, 1, 1}, "LARVA", "", {}, "GUIOverlay05", "Encroaching Vegitation."},
};

TEST(ItemCatalogue, WorkshopItemsAnswerTheirDesignedValues) {
    for (const Row& r : ROWS) {
        SCOPED_TRACE(r.ref);
        auto item = ItemsForCompiler::createWorkshopItem(r.ref);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getReference(), r.ref);
        EXPECT_EQ(item->getPrice(), r.price);
        EXPECT_EQ(*item->getSubInventory(), r.path);
        EXPECT_EQ(item->getAgeRequirementCaps(), r.caps);
        EXPECT_EQ(item->getThumbName(), r.thumb);
        if (r.stats.empty()) {
            EXPECT_EQ(item->getStats(), nullptr);
        } else {
            ASSERT_NE(item->getStats(), nullptr);
            EXPECT_EQ(*item->getStats(), r.stats);
        }
        const ItemType* type = ItemTables::instance().find(r.ref);
        ASSERT_NE(type, nullptr);
        // The stored keys are checked as well as the text, because a missing key reads as an empty
        // text and not as an error.
        EXPECT_EQ(type->nameKey, std::string(r.textStem) + "_nom");
        EXPECT_EQ(type->detailsKey, std::string(r.textStem) + "_deetz");
        // The toy's expected name is only a part of the full text, so it is searched for and not
        // compared whole.
        if (std::string(r.ref) == "ToyBobayBish") {
            EXPECT_NE(item->getName().find(r.name), std::string::npos) << item->getName();
        } else {
            EXPECT_EQ(item->getName(), r.name);
        }
        // Checked first: lookup() gives the empty text for an unknown key, so the comparison below
        // would hold for two empty strings.
        EXPECT_FALSE(item->getDetails().empty());
        EXPECT_EQ(item->getDetails(), itemTexts::lookup(type->detailsKey));
    }
}

TEST(ItemCatalogue, AgeLabelsNameTheYoungestStage) {
    // Each list runs from the youngest stage allowed up to mature: Comms001 starts at young and
    // therefore leaves out larva.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"Core001", {"larva", "young", "adult", "mature"}},
        {"Comms001", {"young", "adult", "mature"}},
        {"CosmeticLegMod001", {"adult", "mature"}},
        {"CosmeticWingColour001", {"mature"}},
        {"CosmeticBodyDecal031", {"larva", "young", "adult", "mature"}},
        {"Battery10", {"larva", "young", "adult", "mature"}},
    };
    for (const auto& [ref, stages] : cases)
        EXPECT_EQ(*ItemsForCompiler::createItem(ref)->getAgeRequirement(), stages) << ref;
}

TEST(ItemCatalogue, GamesNameTheirMiniGamesOrNone) {
    // An empty class name stands for a game that names no mini game, as with Game005 and Game016.
    const std::pair<const char*, const char*> cases[] = {{"Game001", "MiniMemoryCardGame"},
                                                         {"Game002", "MiniMatch3Game"},
                                                         {"Game003", "MiniRepeaterGame"},
                                                         {"Game004", "MiniLightsOffGame"},
                                                         {"Game005", ""},
                                                         {"Game016", ""}};
    for (const auto& [ref, cls] : cases) {
        auto g = std::dynamic_pointer_cast<GameItem>(ItemsForCompiler::createItem(ref));
        ASSERT_NE(g, nullptr) << ref;
        EXPECT_EQ(g->getGameClassName(), cls) << ref;
    }
}

TEST(ItemCatalogue, DecalsCarryTheirOwnTextsAndWingFlag) {
    struct Case {
        const char* ref;
        const char* name;
        double price;
        // The expected wingAlso flag. It is a value of its own and does not follow from the
        // wording of the details.
        bool wings;
        const char* lines;  // lines 2 and 3 of the details
    } cases[] = {
        {"CosmeticBodyDecal001", "1 UP Decal", 500, true,
         "Useable on wings and torso.\nAges Young, Adult, and Mature only."},
        {"CosmeticBodyDecal008", "Na na na na na na na na, na na na na na na nanaaaaaa", 1000,
         false, "Useable on torso only.\nAges Young, Adult, and Mature only."},
        {"CosmeticBodyDecal010", "BATTEN IT DOWN", 300, false,
         " useable on Torso only.\nAges Young, Adult, and Mature only."},
        {"CosmeticBodyDecal022", "Coin Operated", 400, true,
         "Useable on torso and wings.\nMature MIVs only."},
        {"CosmeticBodyDecal031", "Can you understand - Eggs", 400, false,
         "Useable on wings only.\nFor Mature MIVs only."},
        {"CosmeticBodyDecal097", "STOP SIGN", 300, true,
         "Useable on torso only.\nAges Young, Adult, and Mature only."},
        {"CosmeticBodyDecal111", "Yin Yang", 500, true,
         "Useable on torso and wing.\nAges Young, Adult, and Mature only."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ref);
        auto d = std::dynamic_pointer_cast<BodyDecalItem>(ItemsForCompiler::createItem(c.ref));
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->getName(), c.name);
        EXPECT_EQ(d->getPrice(), c.price);
        EXPECT_EQ(d->wingAlso, c.wings);
        // The first line is the same for these decals, so the table holds only the rest. The match
        // is exact, down to the leading space in decal 010.
        EXPECT_EQ(d->getDetails(), std::string("Decorative Sticker for your MIV.\n") + c.lines);
        EXPECT_EQ(*d->getSubInventory(), (Path{0, 2, 1}));
        EXPECT_EQ(d->getThumbName(), "");
    }
    // Decal 066's name is ours: a surname and "'s #1".
    const std::string name = ItemsForCompiler::createItem("CosmeticBodyDecal066")->getName();
    // More than five characters means that something stands before the suffix, and it also keeps
    // size() - 5 below from wrapping around.
    ASSERT_GT(name.size(), 5u);
    EXPECT_EQ(name.substr(name.size() - 5), "'s #1");

    int wingCapable = 0;
    for (int n = 1; n <= 111; ++n) {
        char ref[32];
        // Padded to three digits: 7 becomes CosmeticBodyDecal007, which is 20 characters and a
        // terminator, well inside the 32 of the buffer.
        std::snprintf(ref, sizeof ref, "CosmeticBodyDecal%03d", n);
        auto d = std::dynamic_pointer_cast<BodyDecalItem>(ItemsForCompiler::createItem(ref));
        ASSERT_NE(d, nullptr) << ref;
        wingCapable += d->wingAlso ? 1 : 0;
    }
    // A total over all 111 decals notices a single flag that flips on a decal missing from the
    // cases above.
    EXPECT_EQ(wingCapable, 52);
}

TEST(ItemCatalogue, EyeColoursCarryTheTintsThePetIsPaintedWith) {
    // In item order, as 0xRRGGBB: entry 0 belongs to CosmeticEyeColour001 and entry 9, 0x333333,
    // to the grey CosmeticEyeColour010.
    const uint32_t tints[] = {0xCC0033, 0x0066FF, 0xFFCC33, 0x990066, 0x339900,
                              0xFF6633, 0xFF6699, 0xFF00FF, 0xFFFFFF, 0x333333};
    for (int n = 1; n <= 10; ++n) {
        char ref[32];
        std::snprintf(ref, sizeof ref, "CosmeticEyeColour%03d", n);
        auto e = std::dynamic_pointer_cast<EyeColourItem>(ItemsForCompiler::createItem(ref));
        ASSERT_NE(e, nullptr) << ref;
        EXPECT_EQ(e->getTint(), tints[n - 1]) << ref;
    }
}

TEST(ItemCatalogue, TheGameRecordsItemListsNameRegisteredItems) {
    // Pointers to the lists, so the loop reads the live statics without copying them. A new
    // reference list in KezMain has to be added here to be covered.
    const std::vector<const std::vector<std::string>*> lists = {
        &KezMain::TOP_LEVEL_UPGRADES,
        &KezMain::upgradesRequiringBiosFlash,
        &KezMain::upgradesRequiringHdd,
        &KezMain::MIV_FAVE_COLOUR_COSMETIC_LIST_YELLOW,
        &KezMain::MIV_FAVE_COLOUR_COSMETIC_LIST_BLUE,
        &KezMain::MIV_FAVE_COLOUR_COSMETIC_LIST_RED,
        &KezMain::MIV_FAVE_COLOUR_COSMETIC_LIST_GREEN,
        &KezMain::MIV_FAVE_COLOUR_COSMETIC_LIST_PURPLE,
        &KezMain::MIV_FAVE_COLOUR_COSMETIC_LIST_ORANGE,
        &KezMain::MIV_FAVE_COLOUR_COSMETIC_LIST_CYAN,
        &KezMain::MIV_FAVE_COLOUR_COSMETIC_LIST_PINK,
        &KezMain::MIV_FAVE_COLOUR_COSMETIC_LIST_BLACK,
        &KezMain::eyeColoursRefArray,
    };
    for (const auto* list : lists)
        for (const std::string& ref : *list)
            EXPECT_NE(ItemsForCompiler::createItem(ref), nullptr) << ref;
    // The eye items' tints and the record's tint table agree.
    ASSERT_EQ(KezMain::eyeColours.size(), KezMain::eyeColoursRefArray.size());
    // Both arrays are indexed by the same position, which is why their sizes are asserted first.
    // Slot 0 is left out of the tint comparison; its reference is still checked by the loop over
    // the lists above.
    for (std::size_t i = 1; i < KezMain::eyeColoursRefArray.size(); ++i) {
        auto e = std::dynamic_pointer_cast<EyeColourItem>(
            ItemsForCompiler::createItem(KezMain::eyeColoursRefArray[i]));
        ASSERT_NE(e, nullptr) << i;
        EXPECT_EQ(e->getTint(), KezMain::eyeColours[i]) << i;
    }
}

TEST(ItemCatalogue, BatteriesAnswerTheirChargeAndDrawerValues) {
    struct Case {
        const char* ref;
        double price;
        int charge;
        const char* caddy;
        // Compared exactly, so the stored value must be the same double as the literal here, such
        // as 0.1.
        double corrosion, happiness;
        bool rechargeable;
        // Zero in the rows that are not rechargeable, and there diminish is zero too.
        int numCharges;
        // The amount that the details show being taken off the capacity per charge: in these rows
        // only Battery07 has one, 150 from 19000.
        double diminish;
        const char* thumb;
    } cases[] = {
        {"Battery01", 50, 5000, "Stock", 0.5, -2, false, 0, 0, ""},
        {"Battery04", 250, 25000, "Stock", 0.3, -1, false, 0, 0, ""},
        {"Battery06", 800, 90000, "Stock", 0.1, -2, false, 0, 0, ""},
        {"Battery07", 8000, 19000, "Drawer001", 0.1, 0, true, 45, 150, ""},
        {"Battery09", 15000, 48000, "Drawer001", 0, 30, true, 60, 0, ""},
        {"Battery10", 50000, 100000, "Drawer002", 0, -80, true, 1000, 0, "NUCLEAR"},
        {"Battery11", 60000, 90000, "Drawer002", 0, 60, true, 195, 0, "HYDROGEN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ref);
        auto b = std::dynamic_pointer_cast<BatteryItem>(ItemsForCompiler::createItem(c.ref));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getPrice(), c.price);
        EXPECT_EQ(b->getCharge(), c.charge);
        EXPECT_EQ(b->getRequiredCaddy(), c.caddy);
        EXPECT_EQ(b->corrosion, c.corrosion);
        EXPECT_EQ(b->happiness, c.happiness);
        EXPECT_EQ(b->rechargeable, c.rechargeable);
        EXPECT_EQ(b->numCharges, c.numCharges);
        EXPECT_EQ(b->diminishVal, c.diminish);
        EXPECT_EQ(b->getThumbName(), c.thumb);
        // A consumable has one list index and not a path: 0 for batteries, 1 for repair kits.
        EXPECT_EQ(b->getSubInventory(), 0);
        EXPECT_EQ(b->getName(), itemTexts::lookup(std::string(c.ref) + "_nom"));
    }
    auto kit = ItemsForCompiler::createConsumable("Repairkit003");
    EXPECT_EQ(kit->getSubInventory(), 1);
    EXPECT_EQ(kit->getPrice(), 1500);
    EXPECT_EQ(kit->getThumbName(), "REFLOW");
    EXPECT_EQ(kit->getCharge(), 0);
}

TEST(ItemCatalogue, BatteryDetailsJoinTheirTextsWithTheirNumbers) {
    // The expected strings are built from the catalogue's own texts, so this test fixes the order
    // of the pieces and the numbers between them, and not the wording.
    const auto t = [](const char* key) { return itemTexts::lookup(key); };
    // Battery07 reads as text, 45 charges, text, capacity 19000 less 150, text; Battery10 puts its
    // capacity of 100000 before its 1000 charges.
    const std::pair<const char*, std::string> cases[] = {
        {"Battery01", t("Battery01_deetz") + "5000"},
        {"Battery06", t("Battery06_deetz") + "90000"},
        {"Battery07", t("Battery07_deetz1") + "45" + t("Battery07_deetz2") + "19000 - 150" +
                          t("Battery07_deetz3")},
        {"Battery08", t("Battery08_deetz1") + "75" + t("Battery08_deetz2") + "22000."},
        {"Battery09", t("Battery09_deetz1") + "60" + t("Battery09_deetz2") + "48000."},
        {"Battery10",
         t("Battery10_deetz1") + "100000" + t("Battery10_deetz2") + "1000" + t("Battery10_deetz3")},
        {"Battery11", t("Battery11_deetz1") + "90000" + t("Battery11_deetz2") + "195."},
    };
    for (const auto& [ref, details] : cases)
        EXPECT_EQ(ItemsForCompiler::createItem(ref)->getDetails(), details) << ref;
}

TEST(ItemCatalogue, BatteryDetailsReadAsThePlayerSeesThem) {
    const auto endsWith = [](const std::string& s, const std::string& end) {
        // The length test comes first because size() is unsigned: without it a text shorter than
        // the ending would give a huge start position and compare() would throw.
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    };
    // Only the tail is written out, since it holds the joined numbers; here the wording counts
    // too, down to the spaces and bars.
    const std::pair<const char*, const char*> endings[] = {
        {"Battery01", "Charge Capacity = 5000"},
        {"Battery07", "Charges = 45. | Charge Capacity = 19000 - 150 Per charge."},
        {"Battery08", "Charges = 75. | Charge Capacity = 22000."},
        {"Battery11", "Charge Capacity = 90000 Charges = 195."},
    };
    for (const auto& [ref, end] : endings) {
        const std::string details = ItemsForCompiler::createItem(ref)->getDetails();
        EXPECT_TRUE(endsWith(details, end)) << ref << ": " << details;
    }
    // Battery10 is searched for a middle part, since a third text follows its number of charges.
    EXPECT_NE(ItemsForCompiler::createItem("Battery10")
                  ->getDetails()
                  .find("Charge = maximum(100000), behaves like rechargeable battery with Charges "
                        "equal to 1000"),
              std::string::npos);
    EXPECT_EQ(ItemsForCompiler::createItem("Battery01")->getName(), "Basic Battery.");
    EXPECT_EQ(ItemsForCompiler::createItem("Repairkit009")->getName(), "Overhaul.");
}

TEST(ItemCatalogue, EveryTextKeyOfTheTablesIsInTheCatalogue) {
    for (const ItemType& t : ItemTables::instance().types()) {
        // Decals carry their own texts, so they have no catalogue keys to check.
        if (t.kind == ItemKind::BodyDecal) continue;
        // Asks the catalogue directly, since itemTexts::lookup() would turn a missing key into an
        // empty text and hide it.
        EXPECT_TRUE(AllGameText::getTextForTF(t.nameKey)) << t.nameKey;
        if (t.kind == ItemKind::Battery) {
            for (const DetailsPiece& p : t.battery.details) {
                // Pieces of other kinds hold literal text or stand for a number, so only Key
                // pieces name a catalogue entry.
                if (p.kind == DetailsPiece::Kind::Key) {
                    EXPECT_TRUE(AllGameText::getTextForTF(p.text)) << p.text;
                }
            }
        } else {
            EXPECT_TRUE(AllGameText::getTextForTF(t.detailsKey)) << t.detailsKey;
        }
    }
    EXPECT_FALSE(AllGameText::getTextForTF("Game001_nom"));
}

TEST(ItemCatalogue, ABatteryKeepsAPositiveChargeAndShowsIt) {
    const ItemType& type = *ItemTables::instance().find("Battery03");
    // Zero and below count as no charge given, so the type's own 18000 is used instead.
    for (kez::Int none : {0, -1, -50000}) EXPECT_EQ(BatteryItem(type, none).getCharge(), 18000);
    BatteryItem given(type, 1234);
    EXPECT_EQ(given.getCharge(), 1234);
    // The details print the charge this battery holds, 1234, and not the type's 18000.
    EXPECT_EQ(given.getDetails(), itemTexts::lookup("Battery03_deetz") + "1234");
}

TEST(ItemCatalogue, AMissingTextKeyReadsAsTheEmptyText) {
    EXPECT_EQ(itemTexts::lookup("noSuchItem_nom"), "");
    BatteryValues b;
    b.numCharges = 3;
    b.details = {{DetailsPiece::Kind::Key, "noSuchBattery_deetz1"},
                 {DetailsPiece::Kind::NumCharges, ""},
                 {DetailsPiece::Kind::Text, "."}};
    // The missing key gives nothing, NumCharges prints 3 from b.numCharges, and the literal adds
    // the full stop. The charge of 10 does not show, because no piece asks for it.
    EXPECT_EQ(itemTexts::joinBatteryDetails(b, 10), "3.");
}

TEST(ItemCatalogue, NumbersInDetailsArePlainDigits) {
    // Whole numbers print with no decimal point, grouping or exponent, the minus sign is kept, and
    // a fraction keeps its digits. Battery10's capacity of 100000 is such a number in the tables.
    EXPECT_EQ(itemTexts::formatNumber(150), "150");
    EXPECT_EQ(itemTexts::formatNumber(100000), "100000");
    EXPECT_EQ(itemTexts::formatNumber(-80), "-80");
    EXPECT_EQ(itemTexts::formatNumber(0.5), "0.5");
}

}  // namespace
