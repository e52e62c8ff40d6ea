/*
 * Runs the SDL_mixer sound service with real decoding but the dummy audio driver, so channels
 * start, end and replace one another in real time without a device. The fixture builds a private
 * folder of effects and tracks for each test and opens the service on it. Two tests outside the
 * fixture cover a driver that cannot open and the game's own list of sounds. Playback ends on its
 * own clock, so tests that need an ending poll with waitUntilSilent instead of expecting it at
 * once.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>

#include "platform/Assets.h"
#include "platform/desktop/SdlSound.h"

namespace {

namespace fs = std::filesystem;

// The game's own files stand in: a short effect and a track of about 35 s.
const char* const EFFECT = "sfx/tink.mp3";
const char* const TRACK = "music/funkyRoboticLab.mp3";

// Tests never reach a real sound device, whatever the environment says.
void useDummyAudio() {
    // The last argument overwrites a value already set, so the caller's environment cannot win.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

class SdlSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        useDummyAudio();
        // The process id and test name keep tests that run at the same time out of each other's
        // files.
        dir = fs::temp_directory_path() /
              ("miv_sound_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "sfx");
        fs::create_directories(dir / "music");
        fs::copy_file(platform::assetPath(EFFECT), dir / "sfx" / "tink.mp3");
        fs::copy_file(platform::assetPath(TRACK), dir / "music" / "a.mp3");
        fs::copy_file(platform::assetPath(TRACK), dir / "music" / "b.mp3");
        std::ofstream(dir / "sfx" / "broken.mp3") << "ID3 this is not a sound at all";
        sound = platform::SdlSound::open(dir / "sfx", dir / "music");
        ASSERT_TRUE(sound->isSupported()) << "the dummy audio driver should open";
        // Loaded directly through the mixer, which open() has just set up, to learn the length.
        // The duration comes in seconds, or negative on error, which the check below rejects.
        Mix_Music* m = Mix_LoadMUS((dir / "music" / "a.mp3").c_str());
        ASSERT_NE(m, nullptr);
        trackMs = Mix_MusicDuration(m) * 1000.0;
        // Freed before the length is checked, because a failed ASSERT returns from SetUp at once.
        Mix_FreeMusic(m);
        ASSERT_GT(trackMs, 1000.0);
    }
    void TearDown() override {
        // The service goes before its folder, so nothing is still playing from the files being
        // removed.
        sound.reset();
        fs::remove_all(dir);
    }

    // Gives up after 5 seconds, so a channel that never ends fails the test instead of hanging it.
    // The result is read afresh after the loop, so an ending at the deadline still counts.
    static bool waitUntilSilent(platform::SoundChannel& c) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (c.isPlaying() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !c.isPlaying();
    }

    fs::path dir;
    std::shared_ptr<platform::SoundService> sound;
    // Length of a.mp3 and b.mp3 in milliseconds, as both are copies of the same track.
    double trackMs = 0;
};

TEST_F(SdlSoundTest, MissingAndBrokenEffectsAreSilent) {
    for (const char* name : {"absent", "broken"}) {
        EXPECT_FALSE(sound->loadEffect(name)) << name;
        auto c = sound->playEffect(name);
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(c->isPlaying()) << name;
        c->setVolume(0.5);
        c->stop();
    }
    auto music = sound->playMusic("absent", 80, platform::SoundService::LOOP_FOREVER, 0.25);
    EXPECT_FALSE(music->isPlaying());
    // A silent channel still remembers the volume it was asked for.
    EXPECT_DOUBLE_EQ(music->volume(), 0.25);
}

TEST_F(SdlSoundTest, EffectsOverlapStopAndEnd) {
    EXPECT_TRUE(sound->loadEffect("tink"));
    // Loading an effect a second time succeeds as well.
    EXPECT_TRUE(sound->loadEffect("tink"));
    auto first = sound->playEffect("tink");
    auto second = sound->playEffect("tink");
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    first->stop();
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_TRUE(waitUntilSilent(*second));

    // A voice reused by a later play is not the old channel's to stop.
    auto later = sound->playEffect("tink");
    first->stop();
    second->stop();
    EXPECT_TRUE(later->isPlaying());
}

TEST_F(SdlSoundTest, VolumesClampToTheUnitRange) {
    auto fx = sound->playEffect("tink");
    auto music = sound->playMusic("a", 0, 0, 7.0);
    auto idle = sound->idleChannel();
    EXPECT_DOUBLE_EQ(music->volume(), 1.0);
    // NaN needs its own case: it fails every ordered comparison, so a plain clamp could let it
    // through. It must end as 0, while infinity becomes 1.
    const struct {
        double asked, kept;
    } cases[] = {{0.25, 0.25},
                 {1.5, 1.0},
                 {-0.25, 0.0},
                 {std::nan(""), 0.0},
                 {std::numeric_limits<double>::infinity(), 1.0}};
    for (const auto& c : cases) {
        for (platform::SoundChannel* ch : {fx.get(), music.get(), idle.get()}) {
            ch->setVolume(c.asked);
            EXPECT_DOUBLE_EQ(ch->volume(), c.kept) << c.asked;
        }
        sound->setMasterVolume(c.asked);
        EXPECT_DOUBLE_EQ(sound->masterVolume(), c.kept) << c.asked;
    }
}

TEST_F(SdlSoundTest, OneTrackAtATimeFromAnOffset) {
    // The largest int as a loop count must not overflow into a track that refuses to play.
    auto a = sound->playMusic("a", 80, std::numeric_limits<int>::max(), 0.25);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_DOUBLE_EQ(a->volume(), 0.25);
    // Starts 300 ms before the end: a track of 35000 ms begins at 34700, so the wait below fits
    // well inside its 5 seconds.
    auto b = sound->playMusic("b", trackMs - 300, 0, 0.5);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    a->stop();  // the replaced channel no longer reaches the music
    a->setVolume(0.0);
    EXPECT_TRUE(b->isPlaying());
    EXPECT_DOUBLE_EQ(b->volume(), 0.5);
    // Started near its end and played once, it ends by itself.
    EXPECT_TRUE(waitUntilSilent(*b));

    auto again = sound->playMusic("a", 0, platform::SoundService::LOOP_FOREVER, 1.0);
    again->stop();
    EXPECT_FALSE(again->isPlaying());
}

TEST_F(SdlSoundTest, IdleChannelPlaysNothingAndChannelsOutliveTheService) {
    auto idle = sound->idleChannel();
    EXPECT_FALSE(idle->isPlaying());
    idle->setVolume(0.4);
    EXPECT_DOUBLE_EQ(idle->volume(), 0.4);
    idle->stop();
    EXPECT_DOUBLE_EQ(idle->volume(), 0.4);

    auto fx = sound->playEffect("tink");
    auto music = sound->playMusic("a", 0, -1, 1.0);
    // Drops the fixture's reference while both channels are held; they must turn silent and still
    // accept calls. TearDown resets the pointer again, which does nothing on null.
    sound.reset();
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_FALSE(music->isPlaying());
    fx->stop();
    music->setVolume(0.1);
}

TEST(SdlSoundFallback, NoDeviceGivesTheSilentService) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto sound = platform::SdlSound::open("sfx", "music");
    // The environment belongs to the whole process, so the dummy driver is put back for tests that
    // run later.
    useDummyAudio();
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->isSupported());
    EXPECT_FALSE(sound->playEffect("tink")->isPlaying());
}

// Every effect and track the game names is a file the mixer can decode.
TEST(SoundAssets, EveryEffectAndTrackDecodes) {
    useDummyAudio();
    auto sound = platform::makeDesktopSound();
    // The cast is needed because waitUntilOpen() is called on OpeningSound, while the factory's
    // result is used as a general service.
    auto opening = std::dynamic_pointer_cast<platform::OpeningSound>(sound);
    ASSERT_TRUE(opening);
    opening->waitUntilOpen();  // the device opens on a thread of its own
    ASSERT_TRUE(sound->isSupported());
    for (const char* name :
         {"170229_camera-shutter", "63532_success", "duruSlideClick", "heartBeat",
          "174628_steamHissShort", "kezTheme_beatlabOrig", "135936_collectcoin", "clink", "tink",
          "clunk", "interface_shortBeep", "miv_DrawerClick", "miv_SlideDrawer"})
        EXPECT_TRUE(sound->loadEffect(name)) << name;
    for (const char* name : {"upTempoChillout", "mellowContemplation", "spaceAtmosphere",
                             "funkyRoboticLab", "upliftingFlyby", "melancholyKeys"}) {
        auto music = sound->playMusic(name, 80, platform::SoundService::LOOP_FOREVER, 0.25);
        EXPECT_TRUE(music->isPlaying()) << name;
        // Stopped before the next name, so each track is checked from a quiet start.
        music->stop();
    }
}

}  // namespace
