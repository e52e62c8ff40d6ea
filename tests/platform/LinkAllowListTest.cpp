/*
 * Checks that a link opens only when it equals an allowed address character for character. The
 * opener takes the list and a launch function, for which the test passes a lambda that records
 * each address and returns a flag. This shows both which addresses reach the system and what
 * happens when the system fails.
 */
#include <gtest/gtest.h>

#include "GameSettings.h"
#include "platform/LinkAllowList.h"

namespace {

using platform::LinkResult;

TEST(LinkAllowList, OpensOnlyTheGamesOwnAddresses) {
    std::vector<std::string> launched;
    // The lambda holds this by reference, so changing it later changes the answer of an opener
    // already built.
    bool systemWorks = true;
    platform::AllowListLinkOpener opener(
        platform::LinkAllowList(
            {"https://example.org/hints", "", platform::storeReviewAddress("a.b")}),
        [&](const std::string& a) {
            launched.push_back(a);
            return systemWorks;
        });
    const struct {
        std::string address;
        LinkResult result;
    } cases[] = {
        {"https://example.org/hints", LinkResult::Opened},
        {"market://details?id=a.b&reviewId=0", LinkResult::Opened},
        {"", LinkResult::Refused},  // an unset address never reaches the system
        {"https://example.org/hints/", LinkResult::Refused},
        {"HTTPS://EXAMPLE.ORG/HINTS", LinkResult::Refused},
        {"file:///etc/passwd", LinkResult::Refused},
        {"https://example.org/hints\n", LinkResult::Refused},
    };
    for (const auto& c : cases) EXPECT_EQ(opener.open(c.address), c.result) << c.address;
    // Of seven addresses two are launched, in order and unchanged; the five refused ones never
    // reach the lambda.
    EXPECT_EQ(launched, (std::vector<std::string>{"https://example.org/hints",
                                                  "market://details?id=a.b&reviewId=0"}));
    systemWorks = false;
    EXPECT_EQ(opener.open("https://example.org/hints"), LinkResult::Failed);
}

TEST(LinkAllowList, BuiltFromTheSettingsWithoutEmptyOnes) {
    EXPECT_EQ(platform::storeReviewAddress(""), "");
    const auto list = platform::LinkAllowList::fromSettings();
    for (const auto& a : list.addresses()) EXPECT_FALSE(a.empty());
    // An empty setting must be refused and a filled one allowed. The std::string makes this
    // compare text and not pointers.
    for (const char* link : {GameSettings::LINK_HINT, GameSettings::LINK_YT, GameSettings::LINK_FB,
                             GameSettings::LINK_TWIT, GameSettings::LINK_KEZ,
                             GameSettings::LINK_MORE, GameSettings::LINK_STORE})
        EXPECT_EQ(list.allows(link), std::string(link) != "") << link;
    EXPECT_FALSE(list.allows(""));
}

}  // namespace
