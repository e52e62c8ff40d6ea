#include <gtest/gtest.h>

#include <fstream>

#include "GameScreen.h"
#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "controllers/WalletController.h"
#include "display/BitmapData.h"
#include "display/MovieClip.h"
#include "display/Stage.h"
#include "platform/PngEncoder.h"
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
        {"galleryMenu", "SNAPSHOT GALLERY"},
        {"backgroundMenu", "SELECT BACKGROUND"},
        {"facebookConnectMenu", "LIKE US ON FACEBOOK"},
        {"restartMenu", "START OVER?"},
        {"resourcesMenu", "HINTS & GUIDES"},
        {"statisticsMenu", "GAMEPLAY STATS"},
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

// The settings menu: every choice takes effect at once, shows as the lit one, and is kept
// across a relaunch.
TEST_F(AppMenusPlay, SettingsTakeEffectAtOnceAndAreKeptAcrossARelaunch) {
    const std::string S = MENU + ".";
    ASSERT_TRUE(play.tapOn("gameScreen.holderBTNs.settingsMenuBTN"));
    ASSERT_TRUE(play.closeHelp());
    ASSERT_TRUE(play.waitTappable(S + "closeBtn"));
    play.shot("settings1Open");
    // The quality in force is the lit one: its button is the marker, not a hit rectangle.
    int rectsShown = 0;
    for (const char* q : {"LOW", "MEDIUM", "HIGH", "BEST"})
        rectsShown += play.shown(S + "qualButtons." + q) ? 1 : 0;
    EXPECT_EQ(rectsShown, 3) << "the quality in force (" << KezMain::stageQuality
                             << ") shows no lit marker";

    ASSERT_TRUE(play.tapOn(S + "qualButtons.LOW"));
    play.frames();
    EXPECT_EQ(play.harness().stage().quality(), "low");
    EXPECT_FALSE(play.shown(S + "qualButtons.LOW"));
    EXPECT_TRUE(play.shown(S + "qualButtons.HIGH"));

    const double volume = KezMain::startingMusicVolume;
    ASSERT_TRUE(play.tapOn(S + "volButtons.volUp"));
    play.frames();
    EXPECT_EQ(KezMain::startingMusicVolume, volume + 0.25);
    EXPECT_EQ(KezMain::musicStatus, "musicOn");
    const std::string track = play.textOf(S + "BGMName");
    ASSERT_TRUE(play.tapOn(S + "trackButtons.nextTrack"));
    play.frames();
    EXPECT_NE(play.textOf(S + "BGMName"), track);
    ASSERT_TRUE(play.tapOn(S + "trackButtons.prevTrack"));
    play.frames();
    EXPECT_EQ(play.textOf(S + "BGMName"), track);
    // With the music off the volume stays where it is.
    ASSERT_TRUE(play.tapOn(S + "audButtons.soundOff"));
    ASSERT_TRUE(play.tapOn(S + "audButtons.musicOff"));
    ASSERT_TRUE(play.tapOn(S + "volButtons.volUp"));
    play.frames();
    EXPECT_EQ(KezMain::soundStatus, "soundOff");
    EXPECT_EQ(KezMain::musicStatus, "musicOff");
    EXPECT_EQ(KezMain::startingMusicVolume, volume + 0.25);
    EXPECT_TRUE(play.shown(S + "audButtons.soundOn"));
    EXPECT_FALSE(play.shown(S + "audButtons.soundOff"));
    ASSERT_TRUE(play.tapOn(S + "audButtons.soundOn"));
    play.frames();
    EXPECT_EQ(KezMain::soundStatus, "soundOn");

    ASSERT_TRUE(play.tapOn(S + "colourPickerButtons.red"));
    play.frames();
    EXPECT_EQ(KezMain::themeColour, "red");
    auto marker = play.findAs<display::MovieClip>(S + "selectedColour");
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->currentFrameLabel(), "red");

    ASSERT_TRUE(play.tapOn(S + "helpButtons.helpOff"));
    play.frames();
    EXPECT_EQ(KezMain::helpStatus, "helpOff");
    play.shot("settings2Changed");
    ASSERT_TRUE(closeMenu());

    // With help off, a screen never seen before shows no help.
    ASSERT_TRUE(play.tapOn("gameScreen.holderBTNs.arcadeBTN"));
    play.frames(30);
    EXPECT_FALSE(play.helpShown());

    play.deactivate();
    play.relaunch();
    ASSERT_TRUE(play.settleOnGameScreen());
    EXPECT_EQ(KezMain::stageQuality, "LOW");
    EXPECT_EQ(play.harness().stage().quality(), "low");  // drawn as the settings show it
    EXPECT_EQ(KezMain::musicStatus, "musicOff");
    EXPECT_EQ(KezMain::helpStatus, "helpOff");
    EXPECT_EQ(KezMain::themeColour, "red");
    EXPECT_EQ(KezMain::startingMusicVolume, volume + 0.25);
}

// What the game screen's base background layer holds: the first child of its background.
std::string backgroundShown(PlayThrough& play) {
    auto bg = play.find("gameScreen.holderBG.bg");
    auto c = bg ? bg->asContainer() : nullptr;
    if (!c || c->numChildren() == 0) return "<none>";
    auto first = c->getChildAt(0);
    return typeid(*first).name();
}

// A background bought in the store, chosen on page 2 and accepted; then the player's own
// picture imported, cropped and made the background with DONE.
TEST_F(AppMenusPlay, BackgroundChosenAndAcceptedThenAPictureImportedAndCropped) {
    WalletController::updateDataBits(20000, true, false);
    ASSERT_TRUE(
        testsupport::buyInStore(play, "BackgroundsPage", "STATIC_BACKGROUNDS", "Background005"));
    const std::string before = backgroundShown(play);
    ASSERT_TRUE(openSubMenu("backgroundMenu"));
    ASSERT_TRUE(play.tapOn(MENU + ".subPage1.page1Btn1SelectBG"));
    ASSERT_TRUE(testsupport::waitReachable(play, MENU + ".subPage2.bgNext"));
    ASSERT_TRUE(play.tapOn(MENU + ".subPage2.bgNext"));
    play.frames();
    play.shot("background1Choice");
    ASSERT_TRUE(play.tapOn(MENU + ".subPage2.acceptChangesBtn"));
    std::string message;
    ASSERT_TRUE(testsupport::okayMessage(play, &message));
    EXPECT_EQ(message, "Background settings have been updated!");
    EXPECT_EQ(KezMain::currentBackground, "Background005");
    EXPECT_NE(backgroundShown(play), before) << "the game screen's picture stayed";
    // The menu stays open on its page until closed.
    ASSERT_TRUE(closeMenu());
    play.shot("background2Accepted");

    // The player's own picture: a small striped image file on the device.
    display::BitmapData picture(300, 400, 0xFF2060A0);
    for (int y = 0; y < 400; y += 20)
        for (int x = 0; x < 300; ++x) picture.setPixel32(x, y, 0xFFFFCC00);
    const auto file = play.prefFolder() / "holiday.png";
    const auto png = platform::encodePng(picture);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

    ASSERT_TRUE(openSubMenu("backgroundMenu"));
    ASSERT_TRUE(play.tapOn(MENU + ".subPage1.page1Btn1ImportBG"));
    ASSERT_TRUE(testsupport::waitReachable(play, MENU + ".subPage3.step1"));
    EXPECT_FALSE(testsupport::onScreen(play, MENU + ".subPage3.step2"));
    // The player first cancels the picker: the page waits at its first step, saying nothing.
    play.services().imagePicker->cancel();
    ASSERT_TRUE(play.tapOn(MENU + ".subPage3.step1"));
    testsupport::hostFramesUntil(
        play, [] { return false; }, "", 10);
    EXPECT_EQ(play.services().imagePicker->delivered, 1);
    EXPECT_TRUE(testsupport::onScreen(play, MENU + ".subPage3.step1"));
    EXPECT_FALSE(testsupport::onScreen(play, MENU + ".subPage3.step2"));
    EXPECT_TRUE(play.messages().empty());
    // Then picks the picture.
    play.services().imagePicker->choose(file);
    ASSERT_TRUE(play.tapOn(MENU + ".subPage3.step1"));
    // The picker answers through the host's loop; the picture comes into the cropper and DONE
    // comes onto the page.
    ASSERT_TRUE(testsupport::hostFramesUntil(
        play, [&] { return testsupport::onScreen(play, MENU + ".subPage3.step2"); },
        "the picture reaching the cropper", 30));
    ASSERT_TRUE(testsupport::waitReachable(play, MENU + ".subPage3.step2"));
    EXPECT_EQ(play.services().imagePicker->picks, 2);
    play.shot("background3Cropper");
    // A drag of the picture and a held enlarge.
    ASSERT_TRUE(play.dragBy(MENU + ".subPage3.croppingTool.loaderHolder", 20, 30));
    ASSERT_TRUE(play.pressOn(MENU + ".subPage3.imageManipulation.scaleUp"));
    play.frames(10);
    auto up = play.pointIn(MENU + ".subPage3.imageManipulation.scaleUp");
    ASSERT_TRUE(up);
    play.releaseAt(up->x, up->y);
    ASSERT_TRUE(play.tapOn(MENU + ".subPage3.step2"));
    ASSERT_TRUE(play.settleOnGameScreen());
    play.shot("background4Imported");
    EXPECT_EQ(KezMain::backgroundType, "imported");
    ASSERT_TRUE(KezMain::importedBG);
    EXPECT_TRUE(PlayThrough::isShown(*KezMain::importedBG));
    // The crop window is the screen's shape: the new picture fills the screen from its corner.
    auto b = KezMain::importedBG->stageBounds();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->x, 0);
    EXPECT_EQ(b->y, 0);
    EXPECT_EQ(b->width, 480);
    EXPECT_EQ(b->height, 800);
    EXPECT_TRUE(play.shown("gameScreen.topIcons"));
    EXPECT_TRUE(play.messages().empty());
}

// The depth and animation switches of the first background: leaving by BACK keeps the screen as
// it was; ACCEPT CHANGES puts the foreground in front of the pet and the bubbles behind it.
TEST_F(AppMenusPlay, BackgroundSwitchesTakeEffectOnlyWhenAccepted) {
    const std::string P2 = MENU + ".subPage2.";
    auto drawnIn = [&](const std::string& layer) {
        auto o = play.find(layer);
        auto c = o ? o->asContainer() : nullptr;
        return o && PlayThrough::isShown(*o) && c && c->numChildren() > 0;
    };
    EXPECT_FALSE(drawnIn("gameScreen.holderFG.overlay"));
    for (bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        ASSERT_TRUE(openSubMenu("backgroundMenu"));
        ASSERT_TRUE(play.tapOn(MENU + ".subPage1.page1Btn1SelectBG"));
        ASSERT_TRUE(testsupport::waitReachable(play, P2 + "bgSettigns.depthOn"));
        ASSERT_TRUE(play.tapOn(P2 + "bgSettigns.depthOn"));
        ASSERT_TRUE(play.tapOn(P2 + "bgSettigns.animationOn"));
        play.frames();
        EXPECT_TRUE(play.shown(P2 + "bgSettigns.depthOff"));
        EXPECT_FALSE(play.shown(P2 + "bgSettigns.depthOn"));
        if (accept) {
            ASSERT_TRUE(play.tapOn(P2 + "acceptChangesBtn"));
            ASSERT_TRUE(testsupport::okayMessage(play));
            ASSERT_TRUE(closeMenu());
        } else {
            ASSERT_TRUE(play.tapOn(MENU + ".backBtn"));
            ASSERT_TRUE(play.waitTappable(MENU + ".buttons.galleryMenu"));
            ASSERT_TRUE(closeMenu());
        }
        EXPECT_EQ(KezMain::backgroundDepth, accept);
        EXPECT_EQ(KezMain::backgroundAnimation, accept);
        EXPECT_EQ(drawnIn("gameScreen.holderFG.overlay"), accept);
        EXPECT_EQ(drawnIn("gameScreen.holderBG.animation"), accept);
    }
    play.playFor(2000);
    play.shot("background5DepthAndBubbles");
    // The foreground lies over the pet but takes no taps from the bottom bar.
    ASSERT_TRUE(play.tapOn("gameScreen.holderBTNs.storeBTN"));
    ASSERT_TRUE(play.closeHelp());
    EXPECT_TRUE(play.waitFor("homePage"));
}

// RESTART: the warning, CANCEL! back to it, then YES DELETE! wipes the game and the new-game
// pages lead to a new pet with the starting wallet.
TEST_F(AppMenusPlay, RestartWipesTheGameAfterASecondConfirmation) {
    ASSERT_TRUE(testsupport::buyInStore(play, "ConsumablesPage", "BATTERY_CELLS", "Battery04"));
    ASSERT_EQ(WalletController::getDataBits(), 1250);
    const double chassis = KezMain::chassisNumber;
    ASSERT_TRUE(openSubMenu("restartMenu"));
    EXPECT_FALSE(testsupport::onScreen(play, MENU + ".confirmDeleteBtn"));
    ASSERT_TRUE(testsupport::waitReachable(play, MENU + ".deleteMIV"));
    ASSERT_TRUE(play.tapOn(MENU + ".deleteMIV"));
    ASSERT_TRUE(testsupport::waitReachable(play, MENU + ".cancelDeleteBtn"));
    play.shot("restart1Confirm");
    ASSERT_TRUE(play.tapOn(MENU + ".cancelDeleteBtn"));
    ASSERT_TRUE(testsupport::waitReachable(play, MENU + ".deleteMIV"));
    EXPECT_FALSE(testsupport::onScreen(play, MENU + ".confirmDeleteBtn"));
    EXPECT_EQ(KezMain::yourKezName, "Menus");
    ASSERT_TRUE(play.tapOn(MENU + ".deleteMIV"));
    ASSERT_TRUE(testsupport::waitReachable(play, MENU + ".confirmDeleteBtn"));
    ASSERT_TRUE(play.tapOn(MENU + ".confirmDeleteBtn"));

    ASSERT_TRUE(play.waitTappable("nextBtn", 300));
    EXPECT_FALSE(play.find("gameScreen"));
    // The next pet starts in silence until the player turns sound and music on again.
    EXPECT_EQ(KezMain::soundStatus, "soundOff");
    EXPECT_EQ(KezMain::musicStatus, "musicOff");
    ASSERT_TRUE(play.playNewGame("Fresh", 3));
    EXPECT_EQ(KezMain::soundStatus, "soundOff");
    EXPECT_EQ(KezMain::yourKezName, "Fresh");
    EXPECT_NE(KezMain::chassisNumber, chassis);
    EXPECT_EQ(play.textOf("gameScreen.topIcons.wallet"), "1500");
    testsupport::WalletFigures w;
    ASSERT_TRUE(testsupport::readWallet(play, w));
    EXPECT_EQ(w.balance, 1500);
    EXPECT_EQ(w.spend, 0);
    EXPECT_EQ(w.income, 1500);
    EXPECT_TRUE(Kezmind::hasCharge);
}

// The wallet overlay after a purchase: its figures add up, and CLOSE brings the icons back.
TEST_F(AppMenusPlay, WalletOverlayFiguresAddUpAfterAPurchase) {
    ASSERT_TRUE(testsupport::buyInStore(play, "ConsumablesPage", "BATTERY_CELLS", "Battery04"));
    // GET MORE is a label: a tap on it leaves the overlay as it is.
    ASSERT_TRUE(play.tapOn("gameScreen.holderBTNs.walletBTN"));
    ASSERT_TRUE(play.waitTappable(MENU + ".closeBtn"));
    auto more = play.pointIn(MENU + ".getMorePlate");
    ASSERT_TRUE(more);
    play.tapAt(more->x, more->y);
    play.frames(5);
    EXPECT_TRUE(play.shown(MENU + ".bitsBalance"));
    EXPECT_TRUE(play.messages().empty());
    ASSERT_TRUE(closeMenu());
    testsupport::WalletFigures w;
    ASSERT_TRUE(testsupport::readWallet(play, w, "wallet1Overlay"));
    EXPECT_EQ(w.balance, 1250);
    EXPECT_EQ(w.earned, 1500);
    EXPECT_EQ(w.purchased, 0);
    EXPECT_EQ(w.income, 1500);
    EXPECT_EQ(w.spend, 250);
    EXPECT_EQ(play.textOf("gameScreen.topIcons.wallet"), "1250");
}

}  // namespace
