/*
 * Checks the sentences the game assembles from catalogue texts and run-time values: amounts, item
 * names, page numbers and pet names. The suite loads the text folder once, before its first test,
 * and the tests then call the TextJoins functions and compare whole strings, or only a start or
 * end. Markup is part of the results, so spaces, breaks and colour tags count.
 */
#include <gtest/gtest.h>

#include <regex>

#include "AllGameText.h"
#include "platform/Assets.h"
#include "reuse/TextJoins.h"

namespace {

// The joins read the shipped texts; the total count is checked by the catalogue's own tests.
class TextJoinsTest : public ::testing::Test {
protected:
    // Runs once for the whole suite; the tests only read the catalogue, so they can share it.
    static void SetUpTestSuite() {
        AllGameText::useCatalogueForTests(
            AllGameText::loadFolder(platform::assetPath("text"), std::nullopt));
    }
    // Drops opening and closing font tags but keeps the breaks, so the wording can be compared
    // apart from the colours.
    static std::string withoutColours(const std::string& s) {
        return std::regex_replace(s, std::regex("</?font[^>]*>"), "");
    }
};

TEST_F(TextJoinsTest, NumbersReadAsTheGameWritesThem) {
    // Whole numbers carry no decimal point, negative zero loses its sign, and a value too large
    // for 32 bits is still written out in full without an exponent.
    const std::pair<double, const char*> cases[] = {{1500, "1500"},
                                                    {0, "0"},
                                                    {-0.0, "0"},
                                                    {-25, "-25"},
                                                    {0.5, "0.5"},
                                                    {1400.25, "1400.25"},
                                                    {123456789012, "123456789012"}};
    for (const auto& [n, s] : cases) EXPECT_EQ(TextJoins::numberText(n), s) << n;
}

TEST_F(TextJoinsTest, DailyBonusMessage) {
    EXPECT_EQ(TextJoins::dailyBonusMessage(1500),
              "Congratulations!<br/><br/>You have received 1500 dataBits for logging in "
              "today<br/><br/>Log into the game at least once each day for your daily dataBit "
              "bonus!");
}

TEST_F(TextJoinsTest, PageHeadersOfTheArcadeAndTheStore) {
    EXPECT_EQ(TextJoins::arcadeSubHeader("PUZZLE", 1), "PUZZLE GAMES - PAGE 1");
    EXPECT_EQ(TextJoins::arcadeSubHeader("MEMORY", 1), "MEMORY GAMES - PAGE 1");
    // The key is looked up rather than echoed: "CORES" comes out as "PROCESSOR UPGRADES".
    EXPECT_EQ(TextJoins::storeSubHeader("CORES", 2), "PROCESSOR UPGRADES - PAGE 2");
    EXPECT_EQ(TextJoins::storeSubHeader("CO-OP", 1), "CO-OP STUFF FOR YOUR MIV & YOU - PAGE 1");
    // The store's key for puzzle games gives the same header as the arcade's "PUZZLE".
    EXPECT_EQ(TextJoins::storeSubHeader("GAMES_PUZZLE", 1), "PUZZLE GAMES - PAGE 1");
    EXPECT_EQ(TextJoins::upgradePageHeader("FAN"), "UPGRADE MIV : FAN");
}

TEST_F(TextJoinsTest, PurchaseMessagesAndPriceLines) {
    // The third argument is the price of one item, and the join multiplies it: 2 x 50 = 100. The
    // last is the balance after the purchase, printed as given.
    const auto done = TextJoins::purchaseDone(2, "Basic Battery.", 50, 1400);
    EXPECT_EQ(withoutColours(done),
              "CONGRATULATIONS!<br/> You have purchased: 2 x Basic Battery. for 100 dataBits, you "
              "now have 1400 dataBits left.");
    EXPECT_NE(done.find("<font color=\"#00ff00\">2 x Basic Battery.</font>"), std::string::npos);
    EXPECT_NE(done.find("<font color=\"#00ff00\">1400</font>"), std::string::npos);

    const auto refused = TextJoins::purchaseRefused(2, "Basic Battery.");
    // The item name brings its own full stop and the sentence adds another, hence the two dots.
    EXPECT_EQ(withoutColours(refused),
              "SORRY!<br/>You don't have enough funds to purchase: 2 x Basic Battery.. You need to "
              "earn more dataBits first!");
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(refused.rfind("<font color=\"#ff0000\">SORRY!</font>", 0), 0u);

    // Both amounts get two decimals. The funds are red when they fall short of the total and green
    // when they cover it; the next case shows that exactly enough counts as covered.
    EXPECT_EQ(TextJoins::purchasePrice(5000, 1500),
              "TOTAL PRICE: 5000.00\nAVAILABLE FUNDS: <font color=\"#ff0000\">1500.00</font>");
    EXPECT_EQ(TextJoins::purchasePrice(1500, 1500),
              "TOTAL PRICE: 1500.00\nAVAILABLE FUNDS: <font color=\"#00ff00\">1500.00</font>");
}

TEST_F(TextJoinsTest, WorkshopAndChargerCounts) {
    // Only a count of one takes the singular; zero reads as a plural.
    EXPECT_EQ(TextJoins::chargerReadout(3), "3<br/>Charges remaining.");
    EXPECT_EQ(TextJoins::chargerReadout(1), "1<br/>Charge remaining.");
    EXPECT_EQ(TextJoins::chargerReadout(0), "0<br/>Charges remaining.");
    EXPECT_EQ(TextJoins::reflowRefusal(4),
              "You need 4 reflow kits in total to fix this many dry joints, please buy more in "
              "the store! :)");
    const auto bios = TextJoins::biosFlashRefusal(2);
    const std::string tail = "<br/><br/>Current components requiring Bios flash = 2";
    // Only the ending is compared, so the wording before the count is left open.
    EXPECT_EQ(bios.substr(bios.size() - tail.size()), tail);
}

TEST_F(TextJoinsTest, PetNamesGoInLiterally) {
    EXPECT_EQ(TextJoins::endCardText("MIVNAME").rfind("MIVNAME has ceased functioning", 0), 0u);
    // The name lands in HTML text, so its angle brackets and ampersand must come out escaped, or a
    // name could act as markup.
    EXPECT_EQ(TextJoins::endCardText("<b>Bo&").rfind("&lt;b&gt;Bo&amp; has ceased functioning", 0),
              0u);
    // The placeholder must be gone once a name is filled in.
    EXPECT_EQ(TextJoins::endCardText("Bo").find("x_name__Holder_x"), std::string::npos);
    // The two spaces after the number are part of the expected text.
    EXPECT_EQ(TextJoins::cameraCountdown("MIVNAME", 3),
              "TAKING PICTURE OF MIVNAME<br/>IN 3  SECONDS, GET READY!");
    EXPECT_EQ(TextJoins::cameraCountdown("<i>x</i>", 0),
              "TAKING PICTURE OF &lt;i&gt;x&lt;/i&gt;<br/>IN 0  SECONDS, GET READY!");
}

TEST_F(TextJoinsTest, CameraCaptionAndWalletLines) {
    // The caption begins with a space, and so does each line after a break.
    EXPECT_EQ(TextJoins::cameraCaption("SVSynthMIV", "larva", "1 hrs", "Loved.", "Great", "87%"),
              " Type: SVSynthMIV | Life Stage: larva<br/> Age: 1 hrs<br/> State: Loved. | Mood: "
              "Great | Condition: 87%.");
    // Unlike the purchase message, wallet lines show two decimals, for zero too.
    EXPECT_EQ(TextJoins::walletLine("wallet_balance", 1500), "CURRENT BALANCE = 1500.00");
    EXPECT_EQ(TextJoins::walletLine("wallet_spend", 0), "TOTAL SPEND = 0.00");
}

}  // namespace
