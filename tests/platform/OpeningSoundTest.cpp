/*
 * Checks that OpeningSound answers calls at once while its opener is still blocked, and hands the
 * requests that still hold to the real service later. Gate keeps the opener inside wait() until
 * release(), which fixes what comes before the opening. The opener's result arrives from another
 * thread, so waitUntilOpen() comes before any look into the FakeSound.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/desktop/SdlSound.h"
#include "headless/FakeSound.h"

namespace {

// An opener the test lets through when it wants, as a slow device would.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    void release() {
        std::lock_guard<std::mutex> g(m);
        open = true;
        cv.notify_all();
    }
    void wait() {
        // The predicate lets a release() that comes before this wait count too, and absorbs
        // spurious wakeups.
        std::unique_lock<std::mutex> g(m);
        cv.wait(g, [this] { return open; });
    }
};

TEST(OpeningSound, WhatIsAskedBeforeTheDeviceOpensHappensOnceItIs) {
    auto fake = std::make_shared<headless::FakeSound>();
    // Declared before sound, whose opener refers to it: locals die in reverse order, so the gate
    // outlives sound.
    Gate gate;
    platform::OpeningSound sound([&] {
        gate.wait();
        return fake;
    });
    EXPECT_TRUE(sound.isSupported());  // sound is on its way
    EXPECT_FALSE(sound.loadEffect("tink"));
    EXPECT_FALSE(sound.playEffect("clink")->isPlaying());  // too early: silent, not queued
    auto first = sound.playMusic("a", 0, 0, 1);
    auto music = sound.playMusic("b", 500, platform::SoundService::LOOP_FOREVER, 0.8);
    EXPECT_FALSE(first->isPlaying());  // replaced before it began
    EXPECT_TRUE(music->isPlaying());
    music->setVolume(0.4);
    sound.setMasterVolume(0.5);
    EXPECT_DOUBLE_EQ(sound.masterVolume(), 0.5);

    gate.release();
    sound.waitUntilOpen();
    ASSERT_EQ(fake->music.size(), 1u);
    EXPECT_EQ(fake->music[0].name, "b");
    EXPECT_DOUBLE_EQ(fake->music[0].startMs, 500);
    EXPECT_EQ(fake->music[0].loops, platform::SoundService::LOOP_FOREVER);
    // The track was asked for at 0.8 and set to 0.4 while waiting; it starts at the latest value.
    EXPECT_DOUBLE_EQ(fake->music[0].volume, 0.4);
    EXPECT_TRUE(fake->effects.empty());
    // The play that came too early made no sound, yet its effect is loaded after the one asked for
    // by loadEffect.
    EXPECT_EQ(fake->loads, (std::vector<std::string>{"tink", "clink"}));
    EXPECT_EQ(fake->masterVolumes, (std::vector<double>{0.5}));
    // The channel the game holds now steers the real track.
    music->setVolume(0.2);
    EXPECT_DOUBLE_EQ(fake->music[0].channel->volume(), 0.2);
    music->stop();
    EXPECT_EQ(fake->music[0].channel->stopCalls, 1);
    EXPECT_TRUE(sound.playEffect("tink")->isPlaying());
}

TEST(OpeningSound, ATrackStoppedBeforeTheDeviceOpensNeverStarts) {
    auto fake = std::make_shared<headless::FakeSound>();
    Gate gate;
    platform::OpeningSound sound([&] {
        gate.wait();
        return fake;
    });
    auto music = sound.playMusic("a", 0, 0, 1);
    music->stop();
    EXPECT_FALSE(music->isPlaying());
    gate.release();
    sound.waitUntilOpen();
    EXPECT_TRUE(fake->music.empty());
}

TEST(OpeningSound, NoDeviceLeavesEverythingSilent) {
    // A null service from the opener means no device; plays before and after the opening must both
    // give a usable, silent channel.
    platform::OpeningSound sound([] { return std::shared_ptr<platform::SoundService>(); });
    auto music = sound.playMusic("a", 0, 0, 1);
    sound.waitUntilOpen();
    EXPECT_FALSE(sound.isSupported());
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(sound.playEffect("tink")->isPlaying());
    EXPECT_FALSE(sound.playMusic("a", 0, 0, 1)->isPlaying());
}

}  // namespace
