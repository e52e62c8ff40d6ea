/*
 * Checks the game's text catalogue in two ways: the shipped texts against fixed expectations, and
 * the loader against small folders written for the purpose. The first group reads one shared
 * catalogue, loaded at first use without a total count, so a wrong count fails its own test and
 * not the tests of single texts. The second group writes files into a temporary folder, loads them
 * and looks at the result or at the message of the failure. Expected strings are compared as
 * stored, with tags and entities undecoded, so a change of wording in the assets may need the same
 * change here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "AllGameText.h"
#include "platform/Assets.h"

namespace {

namespace fs = std::filesystem;

// The texts shipped in the asset folder, without the total count check, so that the texts can
// be checked on their own.
const AllGameText::Catalogue& shippedTexts() {
    // Loaded once and shared by the tests of this process. If loadFolder throws, the static stays
    // unset, so the next test that asks tries again and reports the failure itself.
    static const AllGameText::Catalogue texts =
        AllGameText::loadFolder(platform::assetPath("text"), std::nullopt);
    return texts;
}

// An unknown key gives nullopt and a key with an empty text gives "". The tests rely on that
// difference.
std::optional<std::string> text(const std::string& key) {
    return AllGameText::lookup(shippedTexts(), key);
}

// One key to a line; blank lines and lines starting with '#' are skipped. A file that cannot be
// opened gives an empty list, which the caller's count check catches.
std::vector<std::string> expectedKeys() {
    std::ifstream in(fs::path(MIV_TEST_DATA_DIR) / "text_keys_shell.txt");
    std::vector<std::string> keys;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') keys.push_back(line);
    return keys;
}

// An old spelling and its newer one must give the same text. The hyphen in "spCO-OP" is not
// allowed as a key in the files, as a loader test below shows, so that spelling can only be
// resolved at lookup.
TEST(AllGameText, OldKeySpellingsReachTheirTextsAndTheNewOnesStillWork) {
    EXPECT_EQ(text("continue"), "CONTINUE");
    EXPECT_EQ(text("continueBtn"), "CONTINUE");
    EXPECT_EQ(text("theme"), "THEME");
    EXPECT_EQ(text("themeBtn"), "THEME");
    EXPECT_EQ(text("spCO-OP"), "CO-OP STUFF FOR YOUR MIV & YOU");
    EXPECT_EQ(text("spCO_OP"), "CO-OP STUFF FOR YOUR MIV & YOU");
}

TEST(AllGameText, KeysMatchExactlyAndAnEmptyTextIsStillAText) {
    // Near misses of real keys: other letter case, a blank before or after, and no key at all. A
    // lookup that trimmed or ignored case would find some of them.
    for (const char* key : {"Continue", "ok ", " ok", "OK", "", "continue ", "Theme", "spco-op"})
        EXPECT_EQ(text(key), std::nullopt) << '"' << key << '"';
    for (const char* key :
         {"startCard_mivDescription_0", "startCard_gameGift1_3", "startCard_gameGift2_0"}) {
        // The optional is dereferenced next, so a missing key has to end the test first.
        ASSERT_TRUE(text(key).has_value()) << key;
        EXPECT_EQ(*text(key), "") << key;
    }
}

TEST(AllGameText, EveryKeyOfTheShellStoreWorkshopAndMenusResolves) {
    const auto keys = expectedKeys();
    // The fixed count notices a key list that was cut short or not found, for which the loop below
    // would pass with little or nothing to check. The set then shows that no key is counted twice.
    EXPECT_EQ(keys.size(), 493u);
    std::set<std::string> unique(keys.begin(), keys.end());
    EXPECT_EQ(unique.size(), keys.size());
    for (const auto& key : keys) EXPECT_TRUE(text(key).has_value()) << key;
}

// These keys are put together from a prefix and a varying part, so searching the code for a whole
// key such as "GAMES_PUZZLE" may find nothing. A text that looks unused may still be needed by one
// of these families.
TEST(AllGameText, KeysBuiltAtRunTimeResolve) {
    std::vector<std::string> built;
    for (const char* c : {"PUZZLE", "MEMORY", "CHALLENGE", "SKILL", "ACTION"})
        built.push_back(std::string("GAMES_") + c);
    for (const char* c : {"STATIC_BACKGROUNDS",
                          "ANIMATED_BACKGROUNDS",
                          "BATTERY_CELLS",
                          "BATTERY_PACKS",
                          "BATTERY_RECHARGEABLE",
                          "BATTERY_ADVANCED",
                          "DECALS",
                          "BODY_COLOURS",
                          "WING_COLOURS",
                          "HEAD_COLOURS",
                          "HALO_COLOURS",
                          "EYE_COLOURS",
                          "TOYS",
                          "ACTIVITIES",
                          "BALLS",
                          "DECORATIONS",
                          "SCENES",
                          "CO-OP",
                          "LOCATIONS",
                          "GAMES_PUZZLE",
                          "GAMES_MEMORY",
                          "GAMES_CHALLENGE",
                          "BODY_MODS",
                          "HEAD_MODS",
                          "WING_MODS",
                          "EYE_MODS",
                          "HALO_MODS",
                          "LEG_MODS",
                          "BASIC_PROGRAMS",
                          "MAINTENANCE",
                          "MEMORY",
                          "CORES",
                          "STORAGE",
                          "DRAWERS",
                          "CAPACITORS",
                          "COOLING",
                          "BRAINS",
                          "COMMS",
                          "STASIS"})
        built.push_back(std::string("sp") + c);
    for (const char* p :
         {"Cosmetics", "Modifications", "Upgrades", "Programs", "RepairKits", "Consumables",
          "FunStuff", "Games", "Education", "Interface", "Backgrounds", "DataBits"})
        built.push_back(std::string("storeBtn") + p);
    // Five kinds, 0 to 4, with four texts each give 20 keys. The descriptions and gifts include
    // empty texts, so the check below asks only whether a text exists.
    for (int kind = 0; kind <= 4; ++kind)
        for (const char* f : {"startCard_mivType_", "startCard_mivDescription_",
                              "startCard_gameGift1_", "startCard_gameGift2_"})
            built.push_back(f + std::to_string(kind));
    for (int egg = 1; egg <= 3; ++egg) {
        built.push_back("startCard_bonusHeader_" + std::to_string(egg));
        built.push_back("startCard_bonusBody_" + std::to_string(egg));
    }
    for (const char* d : {"popped", "noCharge", "overheat", "oldAge", "dataCorruption"})
        built.push_back(std::string("gameOverCauseOfDeathBody_") + d);
    for (const char* a : {"detective", "linguist", "oldAge"})
        built.push_back(std::string("achie_") + a);
    // One term for each family above, in order, 90 keys in all. Adding a suffix to a list means
    // raising its term here.
    EXPECT_EQ(built.size(), 5u + 39 + 12 + 20 + 6 + 5 + 3);
    for (const auto& key : built) EXPECT_TRUE(text(key).has_value()) << key;
}

// Spelling, capitals, leading and trailing blanks, tags and entities all count: "&#63;" must be
// stored as those five characters, not as a question mark. Unusual spellings are part of the
// expected text, so correcting one in the assets makes this test fail until the pair here is
// changed too.
TEST(AllGameText, ExactTextsStandLetterForLetter) {
    const std::pair<const char*, const char*> cases[] = {
        {"ok", "OKAY!"},
        {"dontShow", "DON'T SHOW THIS AGAIN"},
        {"clickTap", "CLICK / TAP"},
        {"dailyCongrats", "Congratulations!<br/><br/>You have received "},
        {"dailyRewardedBits",
         " dataBits for logging in today<br/><br/>Log into the game at least once each day for "
         "your daily dataBit bonus!"},
        {"state03", "Could be better"},
        {"careLevel04", "Minimally maintained."},
        {"startMenu_page1Details", "Typical Lifespan: 240hrs<br/>Itelligence: Emulated"},
        {"startMenu_pickOneHeader", "PICK AN DURU"},
        {"startCard_maxLength", "MAX LENGTH = 16 CHRS"},
        {"startCard_warning1", "ONCE YOU CLICK BEGIN, YOUR<br/>CUSTODIANSHIP WILL COMMENCE."},
        {"startCard_bonusBody_2", "Programs use 20% less HDD"},
        {"gameOverStatsBody", "Placeholder stats text - example achievements<br/>"},
        {"achie_detective", "<li>DETECTIVE: Found mivs fav colour.</li>"},
        {"spDECORATIONS", "DECORATIONS FOR YOUR MIV's LIVING SPACE"},
        {"spBATTERY_CELLS", "ENTERY LEVEL BATTERIES"},
        {"storePageDatabits1kHeader", "1,000 dB"},
        {"storeControllerYHP", "<br/> You have purchased:"},
        {"storeControllerDHE", "<br/>You don't have enough funds to purchase"},
        {"chargerChargeRemaining", "<br/>Charge remaining."},
        {"decoHaloColourTF", "&lt; Halo Colour"},
        {"decoBodyDecalTF", "Body Decal &gt;"},
        {"installPageCantInstall",
         "You must first remove any components dependent on this bios ugrade before reverting "
         "back to stock.<br/><br/>Current components requiring Bios flash = "},
        {"serviceBayTipFan",
         "<li>Slide Fan Cover to  the right.</li><li>Spray Gas Duster to clear dust.</li><li>Slide "
         "Fan cover to left to close.</li>"},
        {"serviceBayTipCPU",
         "<li>Open panel & pop both latches.</li><li>Separate cooling from chip.</li><li>Use "
         "spreader to refresh paste.</li>"},
        {"serviceBayNotEnuf1", "You need "},
        {"serviceBayNotEnuf2",
         " reflow kits in total to fix this many dry joints, please buy more in the store! :)"},
        {"mgLight_wellDone", "<br/><br/>Well done!<br/> For completing "},
        {"mgLight_timeBonus", "<br/>Time bonus: X "},
        {"mgRepeater_WellDone", "WELL DONE!!!     Click/Tap to play again"},
        {"mgRepeater_Incorrect",
         "<br/><br/>Unfortunately, your last move wasn't correct :(<br/>You scored "},
        {"mgMatch3_scoringDeets",
         "<br/>Match 3: +300 Points <br/>Match 4: +600 Points <br/>Match 5: +1000 & +10 extra "
         "seconds"},
        {"mgCard_intro_3",
         "If you quit before completing the game you will not receive any dataBits"},
        {"mgCard_multiplier", " dataBits!<br/>Time Multiplier: x"},
        {"resourceMenuBtnHints", "HINTS & GUIDES"},
        {"dragHint", "&lt; DRAG &gt;"},
        {"bgMenuAcceptChanges", "ACCEPT CHANGES&#63;"},
        {"bgMenuAnimToggle", "ANIMATION<br/>&#40;IF AVAILABLE&#41;"},
        {"fbLogin", "LOGIN&#33;"},
        {"confirmDelete",
         "ARE YOU SURE YOU WISH TO PROCEED? <b><u>THERE IS NO WAY TO UNDO THIS.</u></b>"},
        {"camera_takingPick", "TAKING PICTURE OF "},
        {"camera_seconds", " SECONDS, GET READY!"},
        {"wallet_income", "TOTAL INCOME TO DATE"},
    };
    for (const auto& [key, expected] : cases) EXPECT_EQ(text(key), expected) << key;
}

// Fragments carry their own blanks and breaks, so a plain join reads right.
TEST(AllGameText, FragmentsJoinWithTheirOwnSpacing) {
    // A missing piece shows up as "?" in the joined text, so the failure message tells which one
    // is absent.
    const auto t = [](const char* key) { return text(key).value_or("?"); };
    // The pieces bring the spacing: "mgLight_wellDone" opens with two breaks and ends in a blank,
    // so "easy" can follow directly. Trimming the stored texts would run the words together.
    EXPECT_EQ(t("mgLight_congrats") + t("mgLight_wellDone") + "easy" + t("mgLight_youScored") +
                  "120" + t("mgLight_points"),
              "Congratulations<br/><br/>Well done!<br/> For completing easy difficulty you scored: "
              "120 points!");
    EXPECT_EQ(t("mgMatch3_gameOverNMM") + t("mgMatch3_wellDone") + "900" + t("mgMatch3_points"),
              "GAME OVER! No More Moves :(<br/>Well done! You scored:<br/>900Points!<br/>Which is "
              "worth: ");
}

TEST(AllGameText, WrittenTextsKeepTheirFixedPieces) {
    // A missing key is read as "", which fails for any head that is not empty.
    const auto starts = [](const std::string& key, const std::string& head) {
        const auto t = text(key).value_or("");
        EXPECT_EQ(t.rfind(head, 0), 0u) << key << ": " << t;
    };
    const auto ends = [](const std::string& key, const std::string& tail) {
        const auto t = text(key).value_or("");
        // The length is tested first because the subtraction is unsigned: for a text shorter than
        // the tail it would wrap to a huge position and compare would throw.
        EXPECT_TRUE(t.size() >= tail.size() &&
                    t.compare(t.size() - tail.size(), tail.size(), tail) == 0)
            << key << ": " << t;
    };
    starts("gameOverText", "x_name__Holder_x has ceased functioning");
    ends("gameOverText", "Click Continue to try again.");
    const std::pair<const char*, const char*> causes[] = {{"popped", "Popping."},
                                                          {"oldAge", "Old age."},
                                                          {"dataCorruption", "Data corruption."},
                                                          {"overheat", "Overheated."},
                                                          {"noCharge", "Ran out of charge!"}};
    // The lead stands inside the colour tag and a blank follows it, as in "<font
    // color="#ffff00">Popping.</font> ". The explanation after that is free to change.
    for (const auto& [kind, lead] : causes)
        starts(std::string("gameOverCauseOfDeathBody_") + kind,
               std::string("<font color=\"#ffff00\">") + lead + "</font> ");

    const auto rate = text("rateBoxText").value_or("");
    starts("rateBoxText", "RATE MIV?<br/><br/>");
    // Only this highlighted number is fixed within the body; the words around it are not.
    EXPECT_NE(rate.find("<b><font color=\"#00ff00\">5000</font></b>"), std::string::npos) << rate;

    // The intro bodies open and close with the breaks their page layout expects.
    for (const char* key : {"mgLight_intro_2", "mgRepeater_intro_2", "mgCard_intro_2"}) {
        starts(key, "<br/><br/>");
        // "<br/><br/>" is 10 characters long, so the five from position 10 are what follows it.
        // They must not be another break: the text opens with exactly two.
        EXPECT_NE(text(key)->substr(10, 5), "<br/>") << key;
    }
    starts("mgMatch3_introText_2", "<br/>");
    // The same check for a single opening break, which is 5 characters long.
    EXPECT_NE(text("mgMatch3_introText_2")->substr(5, 5), "<br/>");
    ends("mgMatch3_introText_2", ".<br/><br/>");
    ends("mgCard_intro_2", ".<br/><br/>");
    // Unlike the two bodies above, this one must not end in a full stop.
    EXPECT_NE(text("mgRepeater_intro_2")->back(), '.');

    ends("startCard_mivDescription_4", ":)");
    // size() counts bytes, so a character outside ASCII counts more than once. The test of the
    // longest text uses the same 554; change both together.
    EXPECT_EQ(text("startMenu_page3Details1")->size(), 554u);
    EXPECT_NE(text("startMenu_page2Details2")->find("10 days"), std::string::npos);
    EXPECT_NE(text("startMenu_page2Details2")->find("DURU"), std::string::npos);
    EXPECT_NE(text("startMenu_page3Details1")->find("18"), std::string::npos);
    const auto rules = text("startMenu_page2Details3").value_or("");
    // regex_match has to cover the whole text: exactly three list items, none empty, with no tag
    // inside an item and nothing before, between or after them.
    EXPECT_EQ(std::regex_match(rules, std::regex("(<li>[^<]+</li>){3}")), true) << rules;
}

// Every tag a text opens it closes, in reverse order, and every ampersand starts an entity
// the text fields know or stands alone before a blank.
TEST(AllGameText, EveryTextIsBalancedMarkup) {
    // Group 1 holds the slash of a closing tag and group 2 the name. Only lower-case names match,
    // so a tag in capitals is not seen by this check.
    const std::regex tag(R"(<(/?)([a-z]+)[^>]*?(/?)>)");
    const std::regex entity(R"(&(lt|gt|amp|quot|apos|#[0-9]+);)");
    for (const auto& [key, value] : shippedTexts()) {
        std::vector<std::string> open;
        for (auto it = std::sregex_iterator(value.begin(), value.end(), tag);
             it != std::sregex_iterator(); ++it) {
            const std::string name = (*it)[2];
            // A break needs no partner. Any other tag is pushed even when written self-closed, and
            // is then reported as left open.
            if (name == "br") continue;
            if ((*it)[1].length() == 0) {
                open.push_back(name);
            } else {
                // Ends the test before back() and pop_back() would be called on an empty vector.
                ASSERT_FALSE(open.empty()) << key << " closes " << name << " never opened";
                // Tags must close in reverse order: for "<b><u>x</b></u>" the stack holds b, u
                // when b closes, so u is compared with b and the check fails.
                EXPECT_EQ(open.back(), name) << key;
                open.pop_back();
            }
        }
        EXPECT_TRUE(open.empty()) << key << " leaves tags open";
        for (std::size_t at = value.find('&'); at != std::string::npos;
             at = value.find('&', at + 1)) {
            const std::string rest = value.substr(at);
            // An ampersand that is the last character of a text is not bare, since no blank
            // follows it, and it starts no entity either, so it fails.
            const bool bare = at + 1 < value.size() && value[at + 1] == ' ';
            // match_continuous ties the entity to this very ampersand. Without it, in "A&B &lt;"
            // the search from the first ampersand would find the later "&lt;" and let the first
            // one pass.
            EXPECT_TRUE(bare ||
                        std::regex_search(rest, entity, std::regex_constants::match_continuous))
                << key << ": " << value;
        }
    }
}

TEST(AllGameText, TheLongestTextIsTheEggChoiceRules) {
    for (const auto& [key, value] : shippedTexts()) {
        if (key != "startMenu_page3Details1") {
            // The comparison is strict, so a second text of the same 554 bytes fails as well.
            EXPECT_LT(value.size(), 554u) << key;
        }
    }
}

// The whole catalogue, shop items included: the game does not start with fewer or more texts.
TEST(AllGameText, TheShippedCatalogueLoadsWhole) {
    // The count argument is left at its default here, so this call makes the total check that
    // shippedTexts() leaves out.
    EXPECT_NO_THROW(AllGameText::loadFolder(platform::assetPath("text")));
    EXPECT_NO_THROW(AllGameText::ensureLoaded());
    EXPECT_EQ(AllGameText::getTextForTF("ok"), "OKAY!");
    EXPECT_EQ(AllGameText::getTextForTF("continue"), "CONTINUE");
    // getTextForTF reports an unknown key as nullopt, while textOrEmpty turns it into "", which a
    // caller cannot tell from a text that is empty.
    EXPECT_EQ(AllGameText::getTextForTF("nope"), std::nullopt);
    EXPECT_EQ(AllGameText::textOrEmpty("nope"), "");
}

// ---- the loader on small folders ----

class TextFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number gives each test a folder of its own, so files left by one cannot be
        // loaded by another.
        std::random_device rd;
        dir_ = fs::temp_directory_path() /
               ("miv_texts_" + std::to_string(rd()) + "_" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // With an error_code, remove_all reports trouble there instead of throwing out of
        // TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    void write(const std::string& name, const std::string& content) {
        // Binary mode writes the bytes as given, which the line feeds and the bad UTF-8 case need.
        // The stream is a temporary, so the file is closed and complete when the statement ends,
        // before a load reads it.
        std::ofstream(dir_ / name, std::ios::binary) << content;
    }
    // The message of the failure, or "" when the folder loads.
    std::string failure(std::optional<std::size_t> count = std::nullopt) {
        // Only std::runtime_error counts as the loader's way of failing. An exception of another
        // kind passes through and fails the calling test.
        try {
            AllGameText::loadFolder(dir_, count);
        } catch (const std::runtime_error& e) {
            return e.what();
        }
        return "";
    }
    fs::path dir_;
};

TEST_F(TextFolder, AGoodFolderLoadsEveryJsonFileAndNothingElse) {
    // Three texts here and one in b.json make the total of 4. JSON escapes are decoded, so \"
    // becomes a plain quote and \n a line feed, while the entity &#33; and the trailing blank stay
    // as written.
    write("a.json", R"({"one": "ONE", "two": "<br/>Two &#33; \"quoted\" ", "empty": ""})");
    write("b.json", "{\n  \"three_3\": \"line\\nfeed\"\n}\n");
    write("notes.txt", "not texts");
    // Broken on purpose: if the loader took any name that merely contains ".json", this file would
    // make the load fail.
    write("c.json.bak", "{broken");
    const auto texts = AllGameText::loadFolder(dir_, 4);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts.at("two"), "<br/>Two &#33; \"quoted\" ");
    EXPECT_EQ(texts.at("three_3"), "line\nfeed");
    EXPECT_EQ(AllGameText::lookup(texts, "empty"), "");
}

TEST_F(TextFolder, ABrokenFolderFailsNamingTheFileAndTheKey) {
    // Each case gives the files to write and the pieces the message must contain. Where a key
    // could be missed in running text, the piece includes its quotes: "\"\"" demands that even an
    // empty key is shown.
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<std::string> mentions;
    } cases[] = {
        {"malformed", {{"bad.json", R"({"ok": "OKAY!",)"}}, {"bad.json", "malformed"}},
        {"not an object", {{"list.json", R"(["OKAY!"])"}}, {"list.json"}},
        {"a number", {{"n.json", R"({"ok": "OKAY!", "price": 5})"}}, {"n.json", "price"}},
        {"nested", {{"n.json", R"({"menu": {"ok": "OKAY!"}})"}}, {"n.json", "menu"}},
        {"null", {{"n.json", R"({"ok": null})"}}, {"n.json", "\"ok\""}},
        {"hyphen", {{"k.json", R"({"spCO-OP": "x"})"}}, {"k.json", "spCO-OP"}},
        {"blank", {{"k.json", R"({"ok ": "x"})"}}, {"k.json", "ok "}},
        {"empty key", {{"k.json", R"({"": "x"})"}}, {"k.json", "\"\""}},
        {"twice in a file", {{"d.json", R"({"ok": "A", "ok": "B"})"}}, {"d.json", "ok"}},
        {"twice across files",
         {{"a.json", R"({"ok": "A"})"}, {"b.json", R"({"ok": "B"})"}},
         {"b.json", "a.json", "ok"}},
        {"bad UTF-8", {{"u.json", "{\"ok\": \"\xff\"}"}}, {"u.json"}},
    };
    for (const auto& c : cases) {
        // The folder serves all the cases, so it is emptied first; a broken file left from the
        // case before could fail the load and be named in place of the new one.
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove(entry.path());
        for (const auto& [name, content] : c.files) write(name, content);
        const std::string message = failure();
        // An empty message means the folder loaded, so there is nothing to search for the pieces.
        ASSERT_FALSE(message.empty()) << c.what;
        for (const auto& piece : c.mentions)
            EXPECT_NE(message.find(piece), std::string::npos) << c.what << ": " << message;
    }
}

TEST_F(TextFolder, AWrongTotalFails) {
    write("a.json", R"({"one": "1", "two": "2"})");
    // The same two texts pass with a count of 2 and fail with 3, so the failure below comes from
    // the total and not from the file.
    EXPECT_EQ(failure(2), "");
    const std::string message = failure(3);
    EXPECT_NE(message.find("holds 2 texts"), std::string::npos) << message;
    EXPECT_NE(message.find("expected 3"), std::string::npos) << message;
    // The full catalogue's count must refuse this small folder too.
    EXPECT_NE(failure(AllGameText::TEXT_COUNT), "");
}

TEST_F(TextFolder, AMissingFolderFails) {
    // A folder that is not there must throw rather than load as an empty catalogue, even with no
    // count to compare.
    EXPECT_THROW(AllGameText::loadFolder(dir_ / "absent", std::nullopt), std::runtime_error);
}

}  // namespace
