// The item texts are plain data, so these tests read the file itself: every item the store can
// build must find its name and details, the exact names must stay exact, and the written
// details must keep the pieces, numbers and shape the purchase page relies on.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "AllGameText.h"
#include "platform/Assets.h"

namespace {

using nlohmann::json;

// Parsed on the first call and kept for the later ones. With exceptions turned off, a syntax error
// gives a discarded value that is not an object, so the first test can report it in plain words
// and lookups simply find nothing.
const json& items() {
    static const json data = [] {
        std::ifstream in(platform::assetPath("text/items.json"));
        return json::parse(in, nullptr, /*allow_exceptions=*/false);
    }();
    return data;
}

// A missing key, or one whose value is not a string, gives a visible marker with the key in it
// instead of throwing. A comparison against the expected text then fails with a message that says
// which key was wanted, and the rest of the test goes on.
std::string text(const std::string& key) {
    const auto it = items().find(key);
    return it != items().end() && it->is_string() ? it->get<std::string>()
                                                  : "<missing " + key + ">";
}

// Cuts at every separator and keeps empty parts, so the result has one part more than there are
// separators: "a<br/>b" gives two, and a text with none gives itself as one part. The separator
// must not be empty, because the search position would then never move on.
std::vector<std::string> split(const std::string& s, const std::string& sep) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t at; (at = s.find(sep, from)) != std::string::npos; from = at + sep.size())
        out.push_back(s.substr(from, at - from));
    // The rest after the last separator is added even when it is empty, so a text that ends in a
    // break counts one more line. The line count tests depend on this.
    out.push_back(s.substr(from));
    return out;
}

// Reads a text as the list of its lines. Two breaks in a row give an empty line between them.
std::vector<std::string> lines(const std::string& key) {
    return split(text(key), "<br/>");
}

// References numbered from..to with a fixed digit count ("Core" 1..9 width 3 -> "Core001"...).
std::vector<std::string> numbered(const std::string& stem, int from, int to, int width = 3) {
    // Both ends are included. The width pads with zeros but does not cut: 7 with width 3 gives
    // "007", and 11 with width 2 gives "11".
    std::vector<std::string> out;
    for (int i = from; i <= to; ++i) {
        // Room for seven characters and the closing zero, ample for the widths of two and three
        // used here.
        char buf[8];
        std::snprintf(buf, sizeof buf, "%0*d", width, i);
        out.push_back(stem + buf);
    }
    return out;
}

// Every item that reads a plain name and details pair (the batteries' details come in pieces).
std::vector<std::string> pairedItems() {
    // These twelve references do not follow the pattern of a stem plus a running number, so they
    // are written out. The numbered families are added to them below.
    std::vector<std::string> refs = {"Brain001",
                                     "Education001EN",
                                     "ToyBobayBish",
                                     "Program01autoDefrag",
                                     "Program02memManager",
                                     "Program03spaceSaver",
                                     "Program04overclock",
                                     "Program05optimizer",
                                     "Program06biosFlash",
                                     "Program07autoUpdate",
                                     "Program08drivers",
                                     "Program09debugger"};
    // Each entry gives the stem, the last number and the digit count, with numbering from 1. The
    // GUI families use two digits and the others three. The families make 188 references, which
    // with the twelve above come to 200. A new item in a family needs its last number raised here.
    const struct {
        const char* stem;
        int to, width;
    } families[] = {{"Stasis", 2, 3},
                    {"Background", 8, 3},
                    {"Comms", 4, 3},
                    {"Core", 9, 3},
                    {"Drawer", 2, 3},
                    {"Fan", 6, 3},
                    {"Heatsink", 3, 3},
                    {"GUIFrame", 3, 2},
                    {"GUIOverlay", 5, 2},
                    {"Hdd", 4, 3},
                    {"Mem", 8, 3},
                    {"Power", 5, 3},
                    {"Repairkit", 9, 3},
                    {"Games", 16, 3},
                    {"CosmeticBodyColour", 11, 3},
                    {"CosmeticHeadColour", 11, 3},
                    {"CosmeticHaloColour", 11, 3},
                    {"CosmeticWingColour", 11, 3},
                    {"CosmeticEyeColour", 10, 3},
                    {"CosmeticBodyMod", 11, 3},
                    {"CosmeticEyeMod", 11, 3},
                    {"CosmeticHaloMod", 4, 3},
                    {"CosmeticHeadMod", 8, 3},
                    {"CosmeticLegMod", 8, 3},
                    {"CosmeticWingMod", 8, 3}};
    for (const auto& f : families)
        for (auto& r : numbered(f.stem, 1, f.to, f.width)) refs.push_back(r);
    return refs;
}

TEST(ItemTexts, FileIsOneObjectOfTextsUnderPlainKeys) {
    // Stops the test at once when the file did not parse, since the loop below would have nothing
    // useful to visit.
    ASSERT_TRUE(items().is_object()) << "text/items.json does not parse";
    const std::regex plainKey("[A-Za-z0-9_]+");
    // The first items() is the function above that returns the parsed file; the second is the JSON
    // library's view of it as key and value pairs.
    for (const auto& [key, value] : items().items()) {
        EXPECT_TRUE(std::regex_match(key, plainKey)) << key;
        EXPECT_TRUE(value.is_string()) << key;
    }
}

TEST(ItemTexts, EveryItemFindsItsKeysAndNothingElseIsThere) {
    // Sets rather than lists, so the two sides can be compared in both directions whatever order
    // the file is in.
    std::set<std::string> expected;
    for (const auto& r : pairedItems()) expected.insert({r + "_nom", r + "_deetz"});
    // All eleven batteries have a name, but only the first six have a single details text. From
    // the seventh on, the details are cut into numbered pieces that go around the battery's
    // numbers, and those keys are listed one by one below.
    for (const auto& r : numbered("Battery", 1, 11, 2)) expected.insert(r + "_nom");
    for (const auto& r : numbered("Battery", 1, 6, 2)) expected.insert(r + "_deetz");
    for (const char* piece :
         {"Battery07_deetz1", "Battery07_deetz2", "Battery07_deetz3", "Battery08_deetz1",
          "Battery08_deetz2", "Battery09_deetz1", "Battery09_deetz2", "Battery10_deetz1",
          "Battery10_deetz2", "Battery10_deetz3", "Battery11_deetz1", "Battery11_deetz2"})
        expected.insert(piece);
    // Checks this test's own list before it is used: 200 paired items give 400 keys, then come 11
    // battery names, 6 whole battery details and 12 pieces, together 429. An entry repeated by
    // mistake would vanish in the set and show up here as a lower count.
    ASSERT_EQ(expected.size(), 429u);

    std::set<std::string> present;
    for (const auto& [key, value] : items().items()) present.insert(key);
    EXPECT_EQ(present.size(), 429u);
    // The count alone would not say what is wrong, and one missing key could hide behind one extra
    // key. The two loops name the keys on either side.
    for (const auto& k : expected) EXPECT_TRUE(present.count(k)) << "missing " << k;
    for (const auto& k : present) EXPECT_TRUE(expected.count(k)) << "unexpected " << k;
}

TEST(ItemTexts, NamesAreExact) {
    // Names are pinned character by character, including spelling, quotes and the closing full
    // stop that some have and others lack. Changing one of these names in the text file means
    // changing it here too.
    const struct {
        const char* key;
        const char* name;
    } cases[] = {
        {"Stasis001_nom", "Stasis Capsule."},
        {"Stasis002_nom", "Stasis Capsule Upgrade."},
        {"Background001_nom", "Default background."},
        {"Background007_nom", "Pale Yellow Pattern background."},
        {"Battery01_nom", "Basic Battery."},
        {"Battery02_nom", "Extra charge Basic Battery."},
        {"Battery05_nom", "Titanium Power+ Battery Pack."},
        {"Battery07_nom", "Ni-Cd Rechargeable Battery Pack."},
        {"Battery09_nom", "Lithium Ion Long Life Rechargeable Battery."},
        {"Battery10_nom", "Nuclear Power cell."},
        {"Brain001_nom", "Artifical Intelligence - Synthetic Brain."},
        {"Core004_nom", "1.2GHz Improved Dual Processor Core."},
        {"Core008_nom", "4GHz \"v16\" Octo-2 Processor Core."},
        {"Core009_nom", "5.5GHz \"v16\" Octo-2 EE Processor Core."},
        {"Drawer001_nom", "Rechargeable caddy for battery drawer."},
        {"Education001EN_nom", "English Language Upgrade."},
        {"Fan005_nom", "Liquid Cooling block + turbine."},
        {"GUIOverlay05_nom", "Encroaching Vegitation."},
        {"Hdd004_nom", "1TB Hard Drive + Cooling."},
        {"Mem001_nom", "2 GB of Basic Memory."},
        {"Mem007_nom", "16 GB of High End Memory."},
        {"Power005_nom", "Solar Cell Unit."},
        {"Program01autoDefrag_nom", "Auto Defrag Program."},
        {"Program06biosFlash_nom", "Bios Flash."},
        {"Repairkit008_nom", "Corrosion cleaning kit."},
        {"Games001_nom", "Card Flipping Memory Game"},
        {"Games002_nom", "Block drop - Match 3+"},
        {"Games003_nom", "Repeater"},
        {"Games015_nom", "Spot the difference"},
        {"ToyBobayBish_nom", "Robotic \"Bo-Bay Bish\" Fish."},
        {"CosmeticBodyColour009_nom", "Night Stalker Stripey Body Colouring."},
        {"CosmeticHeadColour011_nom", "Stealthy Coloured Head Tint."},
        {"CosmeticEyeColour010_nom", "Grey Colour."},
        {"CosmeticHaloColour007_nom", "Azure Halo Tint."},
        {"CosmeticWingColour009_nom", "Night Stalker Striped Wing Tint."},
        {"CosmeticBodyMod003_nom", "Swooshy LED Boyd Mod."},
        {"CosmeticBodyMod011_nom", "Digital Clock. SAY WHAT!"},
        {"CosmeticEyeMod011_nom", "The \"Redeye\" Eye Patch."},
        {"CosmeticHaloMod002_nom", "Top of the Hat to ya!"},
        {"CosmeticHaloMod004_nom", "By Your Command"},
        {"CosmeticHeadMod008_nom", "Minty turquoisey Muffs."},
        {"CosmeticLegMod006_nom", "Pink Fluffy Slippers."},
        {"CosmeticWingMod006_nom", "Chunked wings Mod."},
        {"CosmeticWingMod007_nom", "Solar Array Mod!"},
    };
    for (const auto& c : cases) EXPECT_EQ(text(c.key), c.name) << c.key;
}

TEST(ItemTexts, FixedDetailsAreExact) {
    // The battery pieces begin or end with blanks on purpose, because a number is put directly
    // against them. With the blank after "Charge Capacity = " lost, the value would stick to the
    // equals sign.
    const struct {
        const char* key;
        const char* details;
    } cases[] = {
        {"Background001_deetz", "Animated: Yes.<br/>Depth Overlay: Yes."},
        {"Background002_deetz", "Animated: No.<br/>Depth Overlay: Yes."},
        {"Background003_deetz", "Animated: No.<br/>Depth Overlay: Yes."},
        {"Background004_deetz", "Animated: Yes.<br/>Depth Overlay: Yes."},
        {"Background005_deetz", "Animated: No.<br/>Depth Overlay: No."},
        {"Background006_deetz", "Animated: No.<br/>Depth Overlay: Yes."},
        {"Background007_deetz", "Animated: No.<br/>Depth Overlay: No."},
        {"Background008_deetz", "Animated: No.<br/>Depth Overlay: No."},
        {"Battery07_deetz2", ". | Charge Capacity = "},
        {"Battery07_deetz3", " Per charge."},
        {"Battery08_deetz2", ". | Charge Capacity = "},
        {"Battery09_deetz2", ". | Charge Capacity = "},
        {"Battery10_deetz2", "), behaves like rechargeable battery with Charges equal to "},
        {"Battery11_deetz2", " Charges = "},
    };
    for (const auto& c : cases) EXPECT_EQ(text(c.key), c.details) << c.key;
}

// The battery joins its pieces with its own numbers; each joined text must read as one clean
// list: the numbers sit right after their labels, no blank is doubled or lost at a join.
TEST(ItemTexts, BatteryPiecesJoinWithTheirNumbers) {
    // Short name for the lookup, to keep the joined texts below readable.
    auto d = [](const char* k) { return text(k); };
    // The numbers are written into the cases by hand, so this test checks how pieces and numbers
    // fit together and not whether the numbers agree with the item tables. The ending is what the
    // joined text must close with, and lineCount is the number of parts between breaks.
    const struct {
        const char* battery;
        std::string joined;
        const char* ending;
        size_t lineCount;
    } cases[] = {
        {"Battery01", d("Battery01_deetz") + "5000", "<br/> - Charge Capacity = 5000", 5},
        {"Battery02", d("Battery02_deetz") + "9500", "<br/> - Charge Capacity = 9500", 5},
        {"Battery03", d("Battery03_deetz") + "18000", "<br/> - Charge Capacity = 18000", 5},
        {"Battery04", d("Battery04_deetz") + "25000", "<br/> - Charge Capacity = 25000", 5},
        {"Battery05", d("Battery05_deetz") + "77000", "<br/> - Charge Capacity = 77000", 5},
        {"Battery06", d("Battery06_deetz") + "90000", "<br/> - Charge Capacity = 90000", 5},
        {"Battery07",
         d("Battery07_deetz1") + "45" + d("Battery07_deetz2") + "19000" + " - " + "150" +
             d("Battery07_deetz3"),
         "<br/> - Charges = 45. | Charge Capacity = 19000 - 150 Per charge.", 3},
        {"Battery08", d("Battery08_deetz1") + "75" + d("Battery08_deetz2") + "22000" + ".",
         "<br/> - Charges = 75. | Charge Capacity = 22000.", 3},
        {"Battery09", d("Battery09_deetz1") + "60" + d("Battery09_deetz2") + "48000" + ".",
         "<br/> - Charges = 60. | Charge Capacity = 48000.", 3},
        {"Battery10",
         d("Battery10_deetz1") + "100000" + d("Battery10_deetz2") + "1000" + d("Battery10_deetz3"),
         "", 5},
        {"Battery11", d("Battery11_deetz1") + "90000" + d("Battery11_deetz2") + "195" + ".",
         "<br/> - Charge Capacity = 90000 Charges = 195.", 4},
    };
    for (const auto& c : cases) {
        const std::string& t = c.joined;
        // An ends-with check. The length comparison has to come first: with a text shorter than
        // the ending, the subtraction would wrap around to a huge position and compare would
        // throw. The empty ending of Battery10 matches any text, so its number line is checked
        // separately after the loop.
        EXPECT_TRUE(
            t.size() >= std::string(c.ending).size() &&
            t.compare(t.size() - std::string(c.ending).size(), std::string::npos, c.ending) == 0)
            << c.battery << ": " << t;
        // Two blanks in a row would mean that both a piece and its neighbour bring one at the same
        // join.
        EXPECT_EQ(t.find("  "), std::string::npos) << c.battery << ": " << t;
        const auto parts = split(t, "<br/>");
        EXPECT_EQ(parts.size(), c.lineCount) << c.battery << ": " << t;
        // Starts at 1 because the first part is the opening sentence and carries no dash.
        // Searching backwards from position 0 can match only at the very start of the part, so
        // this asks whether the line begins with the dash.
        for (size_t i = 1; i < parts.size(); ++i)
            EXPECT_EQ(parts[i].rfind(" - ", 0), 0u) << c.battery << " line " << i << ": " << t;
    }
    // Index 9 is Battery10, as the list starts at zero; inserting or reordering cases above would
    // point this at another battery. Its two numbers fall in the middle of the text, the first one
    // inside the brackets of "maximum(100000)".
    EXPECT_NE(cases[9].joined.find(
                  "<br/> - Charge = maximum(100000), behaves like rechargeable battery with "
                  "Charges equal to 1000"),
              std::string::npos)
        << cases[9].joined;
    // Cells hold three to a drawer; packs fill it alone.
    for (const char* k :
         {"Battery01_deetz", "Battery02_deetz", "Battery03_deetz", "Battery04_deetz"})
        EXPECT_NE(text(k).find(" 3 "), std::string::npos) << k;
}

TEST(ItemTexts, DetailsHoldTheirFixedPiecesAndNumbers) {
    // The wording around these pieces is free, but the pieces must appear exactly, upper and lower
    // case included. Their order and place in the text are not checked, so "dual" and "1.2GHz" may
    // stand in either order.
    const struct {
        const char* key;
        std::vector<std::string> pieces;
    } cases[] = {
        {"Stasis001_deetz", {"24/7"}},
        {"Core001_deetz", {"199MHz", "passive heatsink"}},
        {"Core002_deetz", {"500MHz", "basic fan"}},
        {"Core003_deetz", {"950MHz", "improved fan"}},
        {"Core004_deetz", {"1.2GHz", "dual", "improved passive heatsink"}},
        {"Core005_deetz", {"1.5GHz", "quad", "high end fan"}},
        {"Core006_deetz", {"2GHz", "quad", "high end fan"}},
        {"Core007_deetz", {"3GHz", "active heatsink", "liquid cooling"}},
        {"Core008_deetz", {"4GHz", "16", "enhanced liquid cooling"}},
        {"Core009_deetz", {"5.5GHz", "6.4GHz", "liquid nitrogen", "enhanced liquid cooling"}},
        {"Fan002_deetz", {"1.4"}},
        {"Fan006_deetz", {"Overclock"}},
        {"Hdd001_deetz", {"100GB"}},
        {"Hdd002_deetz", {"500GB"}},
        {"Hdd003_deetz", {"1TB"}},
        {"Hdd004_deetz", {"1TB", "internal cooling"}},
        {"Mem001_deetz", {"2 GB", "single inline"}},
        {"Mem002_deetz", {"4 GB", "single inline"}},
        {"Mem003_deetz", {"6 GB", "dual inline"}},
        {"Mem004_deetz", {"8 GB", "dual inline"}},
        {"Mem005_deetz", {"12 GB", "dual inline"}},
        {"Mem006_deetz", {"12 GB"}},
        {"Mem007_deetz", {"16 GB"}},
        {"Mem008_deetz", {"24 GB"}},
        {"Games002_deetz", {"3, 4 or 5"}},
        {"Repairkit001_deetz", {"\"compressed air\""}},
        {"CosmeticBodyColour003_deetz", {"Deep Red"}},
        {"CosmeticBodyColour010_deetz", {"Black and White Zebra Striped"}},
        {"CosmeticBodyColour011_deetz", {"Black"}},
        {"CosmeticHeadColour009_deetz", {"Grey Purple Striped"}},
        {"CosmeticHeadColour011_deetz", {"Grey/Black"}},
        {"CosmeticEyeColour008_deetz", {"neon day-glow pink"}},
        {"CosmeticEyeColour009_deetz", {"ghostly white"}},
        {"CosmeticHaloColour007_deetz", {"Cyan/Turquoise"}},
        {"CosmeticHaloColour009_deetz", {"Grey and Purple Striped"}},
        {"CosmeticWingColour007_deetz", {"Turquoise"}},
        {"CosmeticWingColour010_deetz", {"Black and White Striped"}},
        {"CosmeticEyeMod001_deetz", {"slim red visor", "(", ")"}},
        {"CosmeticEyeMod010_deetz", {"orange tactical visor"}},
    };
    for (const auto& c : cases)
        for (const auto& p : c.pieces)
            EXPECT_NE(text(c.key).find(p), std::string::npos) << c.key << " lacks " << p;

    for (const auto& g : numbered("Games", 1, 16)) {
        // True if the game's details mention dataBits. Games 1 to 14 and 16 have to mention it,
        // while game 15 must not, so the comparison fails in either direction.
        const bool names = text(g + "_deetz").find("dataBits") != std::string::npos;
        EXPECT_EQ(names, g != "Games015") << g;
    }
}

// Families that share one pattern share its fixed line word for word.
TEST(ItemTexts, FamiliesShareTheirFixedLine) {
    // Returns the first list with the second added at its end. The first is taken by value, so the
    // caller's list is unchanged, and calls can be nested to join more than two families.
    auto all = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // A row says that the texts of these references have one line in common, and what that line
    // has to contain. An empty mustSay is found in any string, so for the eye colours' second line
    // from the end only the sameness is checked. Body mod 11 is in the row for the shared age line
    // but is left out of the one for "Torso modification".
    const struct {
        std::vector<std::string> refs;
        int line;  // from the end: 1 is the last line
        const char* mustSay;
    } families[] = {
        {numbered("Core", 1, 9), 1, "CPU"},
        {all(numbered("Fan", 1, 6), numbered("Heatsink", 1, 3)), 1, "heat-related system failure"},
        {numbered("Hdd", 1, 4), 1, "stores data"},
        {numbered("Mem", 1, 8), 1, "Memory"},
        {numbered("CosmeticEyeColour", 1, 10), 2, ""},
        {numbered("CosmeticEyeColour", 1, 10), 1, "All ages."},
        {all(numbered("CosmeticHaloColour", 1, 11),
             all(numbered("CosmeticWingColour", 1, 11),
                 all(numbered("CosmeticHaloMod", 1, 4), numbered("CosmeticWingMod", 1, 8)))),
         1, "Mature MIVs only"},
        {numbered("CosmeticWingColour", 1, 11), 2, "decals"},
        {numbered("CosmeticHaloMod", 1, 4), 2, "halo colours"},
        {all(numbered("CosmeticBodyMod", 1, 11),
             all(numbered("CosmeticEyeMod", 1, 11), numbered("CosmeticHeadMod", 1, 8))),
         1, "Young, Adult, and Mature"},
        {numbered("CosmeticEyeMod", 1, 11), 2, "Eye modification"},
        {numbered("CosmeticBodyMod", 1, 10), 3, "Torso modification"},
        {numbered("CosmeticLegMod", 1, 8), 2, "Leg modification"},
        {numbered("CosmeticLegMod", 1, 8), 1, "Adult and Mature"},
    };
    for (const auto& f : families) {
        // Collects the chosen line from each text. Since a set drops equal strings, a family that
        // agrees word for word leaves exactly one entry, and one text that differs by a single
        // character makes it two.
        std::set<std::string> seen;
        for (const auto& r : f.refs) {
            const auto ls = lines(r + "_deetz");
            // Guards the index on the next line, where a text with too few lines would make the
            // subtraction wrap around.
            ASSERT_GE(ls.size(), size_t(f.line)) << r;
            // Counts from the end, because the shared lines close the text: in a text of three
            // lines, 1 picks the last at index 2, and 3 picks the first at index 0.
            seen.insert(ls[ls.size() - f.line]);
        }
        // Must stop the test on failure, as the next line reads the first entry as the line of the
        // whole family. The message prints the first reference and the position to look at.
        ASSERT_EQ(seen.size(), 1u) << f.refs.front() << " family, line -" << f.line;
        EXPECT_NE(seen.begin()->find(f.mustSay), std::string::npos) << *seen.begin();
    }
    // Leg mods are open to adult and mature only, so the word "Young" may not appear anywhere in
    // their details, not just in the last line.
    for (const auto& r : numbered("CosmeticLegMod", 1, 8))
        EXPECT_EQ(text(r + "_deetz").find("Young"), std::string::npos) << r;
    // Body and head colours have no fixed line to compare, so it is enough that both the youngest
    // and the oldest stage are mentioned somewhere.
    for (const char* colours : {"CosmeticBodyColour", "CosmeticHeadColour"})
        for (const auto& r : numbered(colours, 1, 11)) {
            const std::string t = text(r + "_deetz");
            EXPECT_NE(t.find("larval"), std::string::npos) << r;
            EXPECT_NE(t.find("mature"), std::string::npos) << r;
        }
    // Stricter than the family row above, which accepts a longer line that contains these words:
    // here the last line must be exactly this.
    for (const auto& r : numbered("CosmeticEyeColour", 1, 10))
        EXPECT_EQ(lines(r + "_deetz").back(), "All ages.") << r;
    // Partial wing mods keep the wing's colour and decal; full ones cover them.
    for (const auto& r : numbered("CosmeticWingMod", 1, 8)) {
        // Mods 2 and 8 are the partial ones. Index 1 is the second line of the details, where the
        // other six must say "Cannot" in place of "Can". A new partial mod has to be added to this
        // condition.
        const bool partial = r == "CosmeticWingMod002" || r == "CosmeticWingMod008";
        EXPECT_EQ(lines(r + "_deetz")[1],
                  partial ? "Can be used in conjunction with wing colours or decals."
                          : "Cannot be used in conjunction with wing colours or decals.")
            << r;
    }
}

TEST(ItemTexts, DetailsKeepTheirLineCountsAndLengths) {
    // Filled first and checked in one loop further down, so the expectation and its message are
    // written only once.
    std::vector<std::pair<std::string, size_t>> counts;
    // Takes item references and adds the details suffix itself, so the calls below pass "Core001"
    // and not "Core001_deetz". The number is lines, one more than the breaks in the text.
    auto each = [&](const std::vector<std::string>& refs, size_t n) {
        for (const auto& r : refs) counts.push_back({r + "_deetz", n});
    };
    each(numbered("Background", 1, 8), 2);
    each({"Brain001", "Comms001", "Comms002", "Education001EN", "Repairkit003", "Repairkit007"}, 1);
    each(numbered("Games", 1, 16), 1);
    each(numbered("GUIFrame", 1, 3, 2), 1);
    each(numbered("GUIOverlay", 1, 5, 2), 1);
    each({"Comms003"}, 4);
    each({"Comms004", "Drawer001", "Drawer002", "Hdd001"}, 2);
    each(numbered("Core", 1, 3), 3);
    // The fourth to eighth cores have one line more than the first three. Core009 has no count
    // here; its length is checked further down.
    each(numbered("Core", 4, 8), 4);
    each({"Fan001", "Fan002", "Fan003", "Fan004", "Fan006"}, 3);
    each({"Fan005"}, 4);
    each(numbered("Heatsink", 1, 3), 3);
    each(numbered("Hdd", 2, 4), 3);
    each(numbered("Mem", 1, 4), 2);
    each(numbered("Mem", 5, 8), 3);
    each(numbered("Power", 1, 4), 2);
    each({"Power005", "ToyBobayBish"}, 3);
    each(numbered("CosmeticBodyColour", 1, 11), 1);
    each(numbered("CosmeticHeadColour", 1, 11), 1);
    each(numbered("CosmeticHaloColour", 1, 11), 2);
    each(numbered("CosmeticEyeColour", 1, 10), 3);
    each(numbered("CosmeticWingColour", 1, 11), 3);
    for (const char* mods : {"CosmeticBodyMod", "CosmeticEyeMod"}) each(numbered(mods, 1, 11), 3);
    each(numbered("CosmeticHaloMod", 1, 4), 3);
    for (const char* mods : {"CosmeticHeadMod", "CosmeticLegMod", "CosmeticWingMod"})
        each(numbered(mods, 1, 8), 3);
    // Prints the whole text on failure, so that the extra or missing break can be seen without
    // opening the file.
    for (const auto& [key, n] : counts) EXPECT_EQ(lines(key).size(), n) << key << ": " << text(key);

    // Programs and kits say what they do in one or two lines.
    for (const auto& r : numbered("Repairkit", 1, 9))
        EXPECT_LE(lines(r + "_deetz").size(), 2u) << r;
    for (const char* k : {"Program01autoDefrag", "Program05optimizer", "Program09debugger"})
        EXPECT_LE(lines(std::string(k) + "_deetz").size(), 2u) << k;

    // The pods speak in four paragraphs.
    for (const char* k : {"Stasis001_deetz", "Stasis002_deetz"})
        EXPECT_EQ(split(text(k), "<br/><br/>").size(), 4u) << k;

    // Rough sizes in bytes, with the line break tags counted in. They leave room to reword a text
    // but catch one that was cut short or grew out of proportion. For CosmeticHaloMod002 only the
    // first line is measured.
    const struct {
        std::string text;
        size_t about;
    } lengths[] = {
        {text("Stasis001_deetz"), 460},  {text("Stasis002_deetz"), 320},
        {text("Battery01_deetz"), 275},  {text("Battery02_deetz"), 275},
        {text("Battery03_deetz"), 275},  {text("Battery04_deetz"), 275},
        {text("Battery05_deetz"), 275},  {text("Battery06_deetz"), 275},
        {text("Battery10_deetz3"), 200}, {text("Comms003_deetz"), 330},
        {text("Core009_deetz"), 425},    {lines("CosmeticHaloMod002_deetz")[0], 135},
    };
    for (const auto& l : lengths) {
        // Allows a fifth either way: for 275 the bounds are 220 and 330. Multiplying before
        // dividing matters in whole numbers, because 8 / 10 on its own would be zero.
        EXPECT_GE(l.text.size(), l.about * 8 / 10) << l.text;
        EXPECT_LE(l.text.size(), l.about * 12 / 10) << l.text;
    }
}

TEST(ItemTexts, MarkupIsOnlyLineBreaks) {
    // The details use no other tags; a stray or half-written tag would show as raw text.
    const std::regex tag("<[^>]*>");
    for (const auto& [key, value] : items().items()) {
        // Kept in a local variable because the regex iterator below refers into this string while
        // it runs and does not hold a copy.
        const std::string t = value.get<std::string>();
        // Visits every complete tag; the default-constructed iterator marks the end. Only the
        // exact form "<br/>" passes, so "<br>" or "<br />" fails too.
        for (auto it = std::sregex_iterator(t.begin(), t.end(), tag); it != std::sregex_iterator();
             ++it)
            EXPECT_EQ(it->str(), "<br/>") << key;
        // Once the complete tags are removed, no angle bracket may be left. This catches what the
        // loop cannot see: "text<br/" has no closing bracket, so it does not match as a tag, but
        // its "<" is still there.
        EXPECT_EQ(std::regex_replace(t, tag, "").find_first_of("<>"), std::string::npos) << key;
    }
}

// The tests above read the file directly, while this one asks through the game's own lookup, so a
// text that is right in the file but lost or changed on the way in fails here.
TEST(ItemTexts, EveryItemKeyResolvesThroughTheCatalogue) {
    for (const auto& [key, value] : items().items()) {
        const auto found = AllGameText::getTextForTF(key);
        // Ends the test on a missing text, since the next line reads the value and may do so only
        // when there is one.
        ASSERT_TRUE(found.has_value()) << key;
        EXPECT_EQ(*found, value.get<std::string>()) << key;
    }
}

}  // namespace
