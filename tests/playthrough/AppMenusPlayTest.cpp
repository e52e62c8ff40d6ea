#include <gtest/gtest.h>

#include "GameScreen.h"
#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "controllers/WalletController.h"
#include "support/PlayThroughMore.h"

namespace {

using testsupport::PlayThrough;

const std::string MENU = "holderTopMenus.";  // the open menu: the holder's one child, unnamed

class AppMenusPlay : public ::testing::Test {
protected:
    PlayThrough play;

    void SetUp() override { ASSERT_TRUE(play.playNewGame("Menus", 1)); }

    ::testing::AssertionResult openGameMenu() {
        auto r = play.tapOn("gameScreen.holderBTNs.gameMenuBTN");
        if (!r) return r;
        r = play.closeHelp();
        if (!r) return r;
        return play.waitTappable(MENU + ".buttons.galleryMenu");
    }

    ::testing::AssertionResult openSubMenu(const std::string& button) {
        auto r = openGameMenu();
        if (!r) return r;
        r = play.tapOn(MENU + ".buttons." + button);
        if (!r) return r;
        r = play.closeHelp();
        if (!r) return r;
        return play.waitTappable(MENU + ".backBtn");
    }

    // CLOSE of the open menu, back to the game screen with both icon rows.
    ::testing::AssertionResult closeMenu() {
        auto r = play.tapOn(MENU + ".closeBtn");
        if (!r) return r;
        r = play.settleOnGameScreen();
        if (!r) return r;
        if (!play.shown("gameScreen.topIcons") || !play.shown("gameScreen.bottomIcons"))
            return ::testing::AssertionFailure() << "the icon rows did not come back";
        return ::testing::AssertionSuccess();
    }
};

// Every choice of the game menu opens its sub-menu in place, BACK brings a new game menu and
// CLOSE the game screen with its icons; while a menu is open the game screen's buttons are gone.
TEST_F(AppMenusPlay, EveryGameMenuChoiceOpensItsSubMenuAndBackAndCloseLeadOut) {
    const struct {
        const char* button;
        const char* shows;
    } subMenus[] = {
        {"galleryMenu", "SNAPSHOT GALLERY"},  {"backgroundMenu", "SELECT BACKGROUND"},
        {"facebookConnectMenu", "LIKE US ON FACEBOOK"}, {"restartMenu", "START OVER?"},
        {"resourcesMenu", "HINTS & GUIDES"},  {"statisticsMenu", "GAMEPLAY STATS"},
        {"tutorialsMenu", "TUTORIALS"},
    };
    ASSERT_TRUE(openGameMenu());
    play.shot("menus1GameMenu");
    EXPECT_FALSE(play.shown("gameScreen.holderBTNs.storeBTN"));
    EXPECT_FALSE(play.shown("gameScreen.topIcons"));
    ASSERT_TRUE(closeMenu());
    for (const auto& m : subMenus) {
        SCOPED_TRACE(m.button);
        ASSERT_TRUE(openSubMenu(m.button));
        EXPECT_TRUE(play.showsText(m.shows, "holderTopMenus"));
        play.shot(std::string("menus2") + m.button);
        // A tap on the menu's empty panel reaches nothing under it.
        play.tapAt(60, 700);
        play.frames(3);
        EXPECT_FALSE(play.find("homePage"));
        EXPECT_TRUE(play.shown(MENU + ".backBtn"));
        ASSERT_TRUE(play.tapOn(MENU + ".backBtn"));
        ASSERT_TRUE(play.waitTappable(MENU + ".buttons.galleryMenu"));
        EXPECT_FALSE(play.shown("gameScreen.holderBTNs.storeBTN"));
        ASSERT_TRUE(play.tapOn(MENU + ".buttons." + m.button));
        ASSERT_TRUE(play.waitTappable(MENU + ".closeBtn"));
        ASSERT_TRUE(closeMenu());
    }
}

TEST_F(AppMenusPlay, ResourceAndSocialButtonsOpenTheirAddresses) {
    const std::vector<std::pair<std::string*, std::string>> links = {
        {&KezMain::linkHint, "https://example.org/hints"},
        {&KezMain::linkYt, "https://example.org/videos"},
        {&KezMain::linkFb, "https://example.org/social"},
        {&KezMain::linkTwit, "https://example.org/micro"},
        {&KezMain::linkKez, "https://example.org/"},
        {&KezMain::linkMore, "https://example.org/games"},
        {&KezMain::linkStore, "https://example.org/shop"},
    };
    for (const auto& [setting, address] : links) *setting = address;
    auto& opened = play.services().links->opened;

    ASSERT_TRUE(openSubMenu("resourcesMenu"));
    auto buttons = play.find(MENU + ".buttons");
    ASSERT_TRUE(buttons && buttons->asContainer());
    ASSERT_EQ(buttons->asContainer()->numChildren(), 7);
    for (int row = 0; row < 7; ++row) {
        auto button = buttons->asContainer()->getChildAt(row);
        ASSERT_TRUE(play.tapOnObject(button)) << "row " << row;
        play.frames();
        ASSERT_EQ(opened.size(), static_cast<size_t>(row + 1));
        EXPECT_EQ(opened.back(), links[static_cast<size_t>(row)].second);
    }
    // Between two buttons nothing opens.
    auto first = buttons->asContainer()->getChildAt(0)->stageBounds();
    ASSERT_TRUE(first);
    play.tapAt(first->x + first->width / 2, first->y + first->height + 5);
    play.frames();
    EXPECT_EQ(opened.size(), 7u);

    ASSERT_TRUE(play.tapOn(MENU + ".backBtn"));
    ASSERT_TRUE(play.waitTappable(MENU + ".buttons.facebookConnectMenu"));
    ASSERT_TRUE(play.tapOn(MENU + ".buttons.facebookConnectMenu"));
    ASSERT_TRUE(play.waitTappable(MENU + ".likeFB"));
    ASSERT_TRUE(play.tapOn(MENU + ".loginFB"));
    ASSERT_TRUE(play.tapOn(MENU + ".shareFB"));
    play.frames();
    EXPECT_EQ(opened.size(), 7u);
    EXPECT_TRUE(play.messages().empty());
    ASSERT_TRUE(play.tapOn(MENU + ".likeFB"));
    play.frames();
    ASSERT_EQ(opened.size(), 8u);
    EXPECT_EQ(opened.back(), "https://example.org/social");
    ASSERT_TRUE(closeMenu());
}

}  // namespace
