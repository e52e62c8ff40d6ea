/*
 * Opens seven entries of the game menu one after another, then the settings menu, and prints what
 * is drawn under the menu holder, with a picture of each. It checks only that the taps, waits and
 * closings succeed; the printed output is for reading.
 */
#include <gtest/gtest.h>
#include "GameScreen.h"
#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "controllers/WalletController.h"
#include "support/PlayThroughMore.h"
using namespace testsupport;
TEST(Scratch, Explore) {
    PlayThrough play;
    ASSERT_TRUE(play.playNewGame("Bolt", 1));
    for (std::string b : {"galleryMenu","backgroundMenu","facebookConnectMenu","restartMenu","resourcesMenu","statisticsMenu","tutorialsMenu"}) {
    ASSERT_TRUE(play.tapOn("gameScreen.holderBTNs.gameMenuBTN"));
    ASSERT_TRUE(play.closeHelp());
    ASSERT_TRUE(play.waitTappable("buttons." + b));
    ASSERT_TRUE(play.tapOn("buttons." + b));
    ASSERT_TRUE(play.closeHelp());
    play.frames(10);
    std::cout << "===== " << b << "\n";
    dumpDrawn(play, "gameScreen.holderTopMenus", 3);
    for (auto& t : play.textsUnder("gameScreen.holderTopMenus")) std::cout << "T " << t.substr(0, 100) << "\n";
    play.shot("menu_" + b);
    // The entry has to be closed again, because the next round starts from the menu button on the
    // game screen.
    ASSERT_TRUE(play.tapOn("holderTopMenus..closeBtn"));
    ASSERT_TRUE(play.settleOnGameScreen());
    }
    ASSERT_TRUE(play.tapOn("gameScreen.holderBTNs.settingsMenuBTN"));
    ASSERT_TRUE(play.closeHelp());
    play.frames(10);
    std::cout << "===== settings\n";
    dumpDrawn(play, "gameScreen.holderTopMenus", 3);
    play.shot("menu_settings");
}
