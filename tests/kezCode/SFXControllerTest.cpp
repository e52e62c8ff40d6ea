/*
 * Checks sound effects and background music against a fake sound service that records loads,
 * effects and music starts. SFXController works through static state in KezMain: the two on/off
 * switches, the track number, the starting volume and the one current music channel. The tests set
 * or read those fields around the calls, which is why both classes are reset before each test. A
 * rule that runs through them is that at most one music channel plays at a time.
 */
#include <gtest/gtest.h>

#include "KezMain.h"
#include "controllers/SFXController.h"
#include "platform/SoundChannel.h"
#include "headless/FakeServices.h"

namespace {

class SFXTest : public ::testing::Test {
protected:
    void SetUp() override {
        KezMain::resetRecordForTests();
        SFXController::resetForTests();
    }
    headless::FakeServices fakes;
    // Refers into fakes, so it has to be declared after it.
    headless::FakeSound& sound = *fakes.sound;
};

TEST_F(SFXTest, PreloadsTheThirteenEffectsOnceInListOrder) {
    SFXController::preLoadSFX();
    // The second call must load nothing, or the list compared below would be twice as long.
    SFXController::preLoadSFX();
    EXPECT_EQ(sound.loads, KezMain::SFXarray);
    EXPECT_EQ(sound.loads.size(), 13u);
}

TEST_F(SFXTest, EffectsPlayByNameOnlyWhileSoundIsOnAndMusicIsIndependent) {
    SFXController::playSFX("tink");
    SFXController::playSFX("tink");  // plays overlap
    SFXController::playSFX("notAnEffect");
    EXPECT_EQ(sound.effects, (std::vector<std::string>{"tink", "tink"}));

    KezMain::gameHasBegun = true;
    SFXController::updateSoundStates("soundOff");
    EXPECT_EQ(KezMain::soundStatus, "soundOff");
    // With the sound off neither of these two plays, so the count stays at the two from before.
    SFXController::playSFX("kezTheme_beatlabOrig");
    SFXController::playSFX("clink");
    EXPECT_EQ(sound.effects.size(), 2u);
    // Music goes on regardless of the effects switch.
    SFXController::changeBackgroundTrack(1);
    // The track change started a channel although the effects were off.
    EXPECT_EQ(sound.playingMusicCount(), 1);
    SFXController::updateSoundStates("soundOn");
    SFXController::playSFX("clink");
    EXPECT_EQ(sound.effects.back(), "clink");
    // An unknown state is ignored and leaves the switch as it was.
    SFXController::updateSoundStates("bogus");
    EXPECT_EQ(KezMain::soundStatus, "soundOn");
}

TEST_F(SFXTest, AMissingEffectFileIsSilentNotFatal) {
    sound.missing = {"clunk"};
    SFXController::preLoadSFX();
    SFXController::playSFX("clunk");
    // A missing file still gives a channel, one that is not playing, so the caller has an object
    // to work with. The music below behaves the same way.
    ASSERT_EQ(sound.effectChannels.size(), 1u);
    EXPECT_FALSE(sound.effectChannels[0]->isPlaying());
    sound.missing = {"funkyRoboticLab"};
    SFXController::newSoundChannelPlease();
    ASSERT_NE(KezMain::BGM_SoundChannel, nullptr);
    EXPECT_FALSE(KezMain::BGM_SoundChannel->isPlaying());
}

TEST_F(SFXTest, MusicStartsTheCurrentTrackPastItsStartLoopingAtTheSetVolume) {
    KezMain::startingMusicVolume = 0.5;
    SFXController::newSoundChannelPlease("fromGameScreen");
    ASSERT_EQ(sound.music.size(), 1u);
    EXPECT_EQ(sound.music[0].name, "funkyRoboticLab");  // track 3
    EXPECT_EQ(sound.music[0].startMs, 80);
    // The largest signed 32-bit integer, which in practice means looping without end.
    EXPECT_EQ(sound.music[0].loops, 2147483647);
    EXPECT_EQ(KezMain::BGM_SoundChannel, sound.music[0].channel);
    EXPECT_EQ(KezMain::BGM_SoundChannel->volume(), 0.5);
}

TEST_F(SFXTest, StartingTheMusicAgainReplacesTheChannelInsteadOfOrphaningIt) {
    SFXController::newSoundChannelPlease();
    // Keeps hold of the first channel, because the second start replaces it in KezMain and its
    // stop could not be checked otherwise.
    auto first = sound.music.at(0).channel;
    SFXController::newSoundChannelPlease("fromActivate");
    EXPECT_EQ(first->stopCalls, 1);
    EXPECT_EQ(KezMain::BGM_SoundChannel, sound.music.at(1).channel);
    EXPECT_EQ(sound.playingMusicCount(), 1);
}

TEST_F(SFXTest, MusicOnAndOffFollowTheSwitchAndTheGameScreen) {
    KezMain::musicStatus = "musicOff";
    // The switch itself changes even when there is no game screen to start music for.
    SFXController::updateSoundStates("musicOn");  // no game screen yet: nothing starts
    EXPECT_TRUE(sound.music.empty());
    EXPECT_EQ(KezMain::musicStatus, "musicOn");

    KezMain::gameHasBegun = true;
    // Music starts on a change from off to on. The switch is already on here, so although the game
    // has begun nothing starts until it has been turned off and on again.
    SFXController::updateSoundStates("musicOn");  // already on: no second channel
    EXPECT_TRUE(sound.music.empty());
    SFXController::updateSoundStates("musicOff");
    SFXController::updateSoundStates("musicOn");
    ASSERT_EQ(sound.music.size(), 1u);
    SFXController::updateSoundStates("musicOff");
    EXPECT_EQ(sound.music[0].channel->stopCalls, 1);
    EXPECT_EQ(KezMain::musicStatus, "musicOff");
}

TEST_F(SFXTest, TrackStepsWrapRoundAndAlwaysLeaveMusicPlaying) {
    struct Case {
        // There are six tracks, 0 to 5, and the result wraps in both directions, even from a
        // number out of range: 9 plus 1 is 10, which wraps to 4, and -7 minus 1 is -8, which also
        // wraps to 4.
        int from, step, to;
    } cases[] = {{5, 1, 0}, {0, -1, 5}, {3, 1, 4}, {3, -1, 2}, {9, 1, 4}, {-7, -1, 4}};
    for (const Case& c : cases) {
        KezMain::currentBackgroundMusic = c.from;
        // Set to off each time, to show that stepping to a track also turns the music on.
        KezMain::musicStatus = "musicOff";
        SFXController::changeBackgroundTrack(c.step);
        EXPECT_EQ(KezMain::currentBackgroundMusic, c.to) << c.from << " " << c.step;
        EXPECT_EQ(KezMain::musicStatus, "musicOn");
        EXPECT_EQ(sound.music.back().name, SFXController::MUSIC_TRACKS[static_cast<size_t>(c.to)]);
        // The cases share one fixture, so this also shows that the channel of the previous case
        // was stopped.
        EXPECT_EQ(sound.playingMusicCount(), 1);
    }
}

TEST_F(SFXTest, VolumesStayWithinRangeAndTheMusicVolumeHoldsForLaterStarts) {
    // Sets up a channel that is not playing, so that a volume can be applied before any music
    // starts.
    SFXController::useIdleChannel();
    auto idle = KezMain::BGM_SoundChannel;
    ASSERT_NE(idle, nullptr);
    EXPECT_FALSE(idle->isPlaying());
    // The value is set, not added, and is held between 0 and 1: 1.25 becomes 1, and the -0.25
    // after it becomes 0, not 0.75.
    SFXController::setAudioVolume("music", 1.25);
    EXPECT_EQ(KezMain::startingMusicVolume, 1);
    EXPECT_EQ(idle->volume(), 1);
    SFXController::setAudioVolume("music", -0.25);
    EXPECT_EQ(KezMain::startingMusicVolume, 0);
    SFXController::setAudioVolume("music", 0.75);
    SFXController::newSoundChannelPlease();
    // The volume chosen on the idle channel is handed to the new one as it starts.
    EXPECT_EQ(sound.music.back().volume, 0.75);
    EXPECT_EQ(KezMain::BGM_SoundChannel->volume(), 0.75);
    SFXController::setAudioVolume("master", 3);
    EXPECT_EQ(sound.masterVolume(), 1);
    // An unknown target changes nothing, so the music volume stays at 0.75.
    SFXController::setAudioVolume("other", 0.1);
    EXPECT_EQ(KezMain::startingMusicVolume, 0.75);
}

}  // namespace
