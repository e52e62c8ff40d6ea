/*
 * Steps a fake stage frame by frame to check what the intro does to the background music, the
 * jingle and the screen change. The fixture hangs a listener on the stage and puts a fake music
 * channel into KezMain, whose static fields the tests share with the intro itself. Those fields
 * therefore have to be set before the stage is stepped. One test runs with sound on and with sound
 * off, and a second plays the intro with no music channel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "IntroAnimations.h"
#include "KezMain.h"
#include "display/Event.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"

namespace {

// Copies KezMain::nextScreen at the moment the event arrives, because the screen must already be
// set when navigation is asked for; a look after the step could not tell the order.
struct Heard {
    int navigations = 0;
    std::string screenThen;
    void navigate(display::Event&) {
        ++navigations;
        screenThen = KezMain::nextScreen;
    }
};

class IntroAnimationsTest : public ::testing::TestWithParam<bool> {
protected:
    headless::FakeServices fakes;
    headless::StageHarness h;
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
    std::shared_ptr<headless::FakeSoundChannel> music =
        std::make_shared<headless::FakeSoundChannel>("upTempoChillout", true, 0.25);

    void SetUp() override {
        h.stage().addEventListener(KezMain::EVENT_FOR_NAVIGATION, heard, &Heard::navigate);
        KezMain::BGM_SoundChannel = music;
        KezMain::startingMusicVolume = 0.25;
    }
    int jingles() const {
        return static_cast<int>(std::count(fakes.sound->effects.begin(), fakes.sound->effects.end(),
                                           IntroAnimations::JINGLE));
    }
};

// Sound on or off: the music is silent from the jingle to the end either way, and comes back at
// the set volume once the intro hands over.
TEST_P(IntroAnimationsTest, SilencesTheMusicFromTheJingleToTheEndThenHandsOver) {
    const bool soundOn = GetParam();
    KezMain::soundStatus = soundOn ? KezMain::STRING_FOR_SOUND_ON : KezMain::STRING_FOR_SOUND_OFF;
    KezMain::AFTER_INTRO = KezMain::GAME_SCREEN;
    KezMain::nextScreen = KezMain::INTRO_SCREEN;
    auto intro = h.stage().addChild(std::make_shared<IntroAnimations>());

    h.step();  // frame 1
    EXPECT_EQ(intro->currentFrame(), 1);
    EXPECT_DOUBLE_EQ(music->volume(), 0.25);
    h.tap(240, 400);  // frame 2; taps do nothing: there is no skip
    h.step(2);        // frame 4
    EXPECT_EQ(intro->currentFrame(), IntroAnimations::JINGLE_FRAME);
    EXPECT_DOUBLE_EQ(music->volume(), 0);
    EXPECT_EQ(jingles(), soundOn ? 1 : 0);

    // The jingle frame is 4 and the last frame is 180, so this steps 180 - 4 - 1 = 175 frames and
    // stops one short of the handover.
    h.step(IntroAnimations::LAST_FRAME - IntroAnimations::JINGLE_FRAME - 1);  // frame 179
    EXPECT_TRUE(intro->parent());
    EXPECT_DOUBLE_EQ(music->volume(), 0);
    EXPECT_EQ(heard->navigations, 0);

    h.step();  // frame 180
    EXPECT_EQ(heard->navigations, 1);
    EXPECT_EQ(heard->screenThen, KezMain::GAME_SCREEN);
    EXPECT_DOUBLE_EQ(music->volume(), 0.25);
    EXPECT_FALSE(intro->parent());
    EXPECT_EQ(intro->numChildren(), 0);
    // Steps well past the end: the removed intro must neither navigate nor play the jingle again.
    h.step(200);
    EXPECT_EQ(heard->navigations, 1);
    EXPECT_EQ(jingles(), soundOn ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Sound, IntroAnimationsTest, ::testing::Values(true, false));

TEST(IntroAnimationsStandalone, ANewGameLeadsToTheMenuPagesAndNoMusicChannelIsNoFault) {
    headless::FakeServices fakes;
    headless::StageHarness h;
    KezMain::BGM_SoundChannel = nullptr;
    KezMain::AFTER_INTRO = KezMain::MENU_SCREEN;
    auto intro = h.stage().addChild(std::make_shared<IntroAnimations>());
    h.step(IntroAnimations::LAST_FRAME);
    EXPECT_EQ(KezMain::nextScreen, KezMain::MENU_SCREEN);
    EXPECT_FALSE(intro->parent());
}

}  // namespace
