/*
 * Shows the EndCard on a headless stage and checks its texts, the silencing of the game and the
 * reset behind Continue. The card reads static state such as Kezmind::deathAnimation and the
 * PlayerInfo lists, so each test sets that state before the card's first frame. That first frame
 * builds the content, which is why show() steps once before any text is looked up. A shared Heard
 * object counts the restart events reaching the stage and the clicks that get through to a button
 * under the card.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EndCard.h"
#include "KezMain.h"
#include "PlayerInfo.h"
#include "controllers/Kezmind.h"
#include "controllers/WalletController.h"
#include "display/Event.h"
#include "display/ScrollBar.h"
#include "display/TextField.h"
#include "headless/FakeServices.h"
#include "headless/SaveLoadTestState.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"
#include "platform/KeyValueStore.h"
#include "support/Shots.h"

namespace {

struct Heard {
    int restarts = 0;
    int below = 0;
    void restart(display::Event&) { ++restarts; }
    void tapped(display::Event&) { ++below; }
};

class EndCardTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the preference folder exists
    // before the services and the stage and outlives them both.
    headless::TempPrefDir prefs;
    headless::FakeServices fakes;
    headless::StageHarness h;
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();

    void SetUp() override {
        savetest::freshProcess();
        // The listener sits on the stage and not on a card, so one registration serves every card
        // a test makes.
        h.stage().addEventListener(KezMain::EVENT_FOR_DELETION, heard, &Heard::restart);
    }
    std::shared_ptr<EndCard> show() {
        auto card = h.stage().addChild(std::make_shared<EndCard>());
        h.step();
        return card;
    }
    // Finds only direct children of contentMC and dereferences the results unchecked, so the card
    // must have had its first frame and the name must exist.
    static std::string text(const std::shared_ptr<EndCard>& card, const char* name) {
        auto content = card->getChildByNameAs<display::MovieClip>("contentMC");
        return content->getChildByNameAs<display::TextField>(name)->text();
    }
};

// Five kinds are known to the card. The empty string and the unknown "squashed" both fall back to
// old age, so an unexpected kind still gives a complete card.
TEST_F(EndCardTest, EachDeathKindShowsItsOwnCause) {
    const std::pair<const char*, const char*> kinds[] = {
        {"popped", "Popping."},      {"noCharge", "Ran out of charge!"},
        {"overheat", "Overheated."}, {"dataCorruption", "Data corruption."},
        {"oldAge", "Old age."},      {"", "Old age."},
        {"squashed", "Old age."}};
    EXPECT_EQ(Kezmind::deathAnimation, "oldAge");
    for (const auto& [kind, title] : kinds) {
        SCOPED_TRACE(kind);
        Kezmind::deathAnimation = kind;
        auto card = show();
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: the body must begin with the cause and may go on after it.
        EXPECT_EQ(text(card, "gameOverCauseOfDeathBodyTF").rfind(title, 0), 0u);
        EXPECT_EQ(text(card, "gameOverHeadingTF"), "GAME OVER");
        EXPECT_EQ(text(card, "gameOverSubHeadingTF"), "Subject Terminated.");
        EXPECT_EQ(text(card, "gameOverCauseOfDeathHeadingTF"), "CAUSE OF DEATH");
        EXPECT_EQ(text(card, "gameOverStatsHeaderTF"), "STATS + Achievements.");
        EXPECT_EQ(text(card, "continueBtnTF"), "CONTINUE");
        h.stage().removeChild(card);
    }
}

TEST_F(EndCardTest, StoryNamesTheLastPetAsTypedAndStatsFollowTheAchievements) {
    PlayerInfo::updateMIVNameList("Bolt");
    // The second name holds markup characters. The story must show them literally, so the name may
    // not be read as formatting, and it must use the newest name and not "Bolt".
    PlayerInfo::updateMIVNameList("<b>R&D</b>");
    ASSERT_FALSE(PlayerInfo::playerAchievements.empty());  // the starting three
    auto card = show();
    const std::string story = text(card, "gameOverTextTF");
    EXPECT_EQ(story.rfind("<b>R&D</b> has ceased functioning.", 0), 0u);
    EXPECT_NE(story.find("Click Continue to try again."), std::string::npos);
    EXPECT_EQ(text(card, "gameOverStatsBodyTF"), "Coming Soon");
    auto bar = card->scrollBar;
    ASSERT_TRUE(bar);
    // The bar must be tied to the statistics text and not to another field of the card.
    EXPECT_EQ(bar->scrollTarget()->text(), "Coming Soon");
    EXPECT_DOUBLE_EQ(bar->x(), 400);
    EXPECT_DOUBLE_EQ(bar->y(), 414);
    EXPECT_DOUBLE_EQ(bar->barHeight(), 135);

    if (testsupport::shotsFolder()) {
        Kezmind::deathAnimation = "noCharge";
        auto shot = show();
        h.step(10);
        testsupport::shotOfStage(h.stage(), "EndCard");
    }
    h.stage().removeChild(card);

    PlayerInfo::playerAchievements.clear();  // as after a wipe
    EXPECT_EQ(text(show(), "gameOverStatsBodyTF"),
              "Placeholder stats text - example achievements\n");
}

TEST_F(EndCardTest, SilencesTheGameWhenShownAndSwallowsTaps) {
    auto music = std::make_shared<headless::FakeSoundChannel>("melancholyKeys", true, 0.25);
    KezMain::BGM_SoundChannel = music;
    auto below = h.stage().addChild(std::make_shared<StdInvisBtn>(0, 0, 480, 800));
    // Covers the whole 480 x 800 stage and is added first, so it lies under the card and hears any
    // click the card lets through.
    below->addEventListener(display::MouseEvent::CLICK, heard, &Heard::tapped);
    // Added without show(), so that the state before the first frame can be checked as well.
    auto card = h.stage().addChild(std::make_shared<EndCard>());
    EXPECT_FALSE(KezMain::gameOver);  // built once its frame shows
    h.step();
    EXPECT_TRUE(KezMain::gameOver);
    EXPECT_FALSE(card->isPlaying());
    EXPECT_FALSE(music->isPlaying());
    // The card drops the shared channel as well as stopping it; the local pointer keeps the
    // channel alive for the check above.
    EXPECT_FALSE(KezMain::BGM_SoundChannel);
    EXPECT_EQ(KezMain::soundStatus, KezMain::STRING_FOR_SOUND_OFF);
    EXPECT_EQ(KezMain::musicStatus, KezMain::STRING_FOR_MUSIC_OFF);
    EXPECT_EQ(card->getChildByNameAs<display::MovieClip>("whichMIVPic")->currentFrame(), 5);
    h.step(10);
    // A corner, the middle and a point to the left of Continue: none may reach the button below or
    // start a new game.
    for (auto [x, y] : {std::pair{10.0, 10.0}, {240.0, 400.0}, {330.0, 700.0}}) h.tap(x, y);
    EXPECT_EQ(heard->below, 0);
    EXPECT_EQ(heard->restarts, 0);
    EXPECT_TRUE(card->parent());
}

TEST_F(EndCardTest, ContinueResetsForANewPetKeepingTheWalletAndTellsTheRootOnce) {
    savetest::gameInProgress();
    // Both values are copied before Continue is tapped, so the later comparisons are with the
    // state before the reset.
    const auto bits = WalletController::getDataBits();
    const auto names = PlayerInfo::mivNames;
    auto card = show();
    h.step(10);
    h.tap(387, 715);
    EXPECT_EQ(heard->restarts, 1);
    EXPECT_FALSE(card->parent());
    EXPECT_EQ(card->numChildren(), 0);
    EXPECT_EQ(KezMain::yourKezName, "MIVNAME");
    EXPECT_TRUE(KezMain::newGame);
    EXPECT_TRUE(KezMain::gameOver);
    EXPECT_EQ(WalletController::getDataBits(), bits);
    EXPECT_EQ(PlayerInfo::mivNames, names);
    EXPECT_EQ(KezMain::soundStatus, KezMain::STRING_FOR_SOUND_OFF);  // stays silent

    // Reads the store back to prove that the reset was saved and not only made in memory. The
    // values are dereferenced directly, so the keys must have been written.
    platform::KeyValueStore store(KezMain::SHARED_OBJECT, platform::KeyValueStore::Mode::ReadOnly);
    EXPECT_EQ(store.get("stored_newGame")->asBoolean(), true);
    EXPECT_EQ(store.get("stored_gameOver")->asBoolean(), true);
    EXPECT_EQ(*store.get("stored_yourKezName")->asString(), "MIVNAME");

    display::MouseEvent again(display::MouseEvent::CLICK);
    // The local pointer keeps the removed card alive. Calling its handler again stands for a
    // second click, which must not send another restart event.
    card->startAgain(again);
    EXPECT_EQ(heard->restarts, 1);
}

}  // namespace
