#include <gtest/gtest.h>

#include "platform/Services.h"
#include "headless/FakeServices.h"

namespace {

TEST(Services, StandInsSupportNothingAndStaySafe) {
    platform::resetServices();
    auto& s = platform::services();
    EXPECT_FALSE(s.sound->isSupported());
    EXPECT_FALSE(s.sound->loadEffect("clink"));
    auto effect = s.sound->playEffect("clink");
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->isPlaying());
    auto music = s.sound->playMusic("anything", 80, platform::SoundService::LOOP_FOREVER, 0.25);
    EXPECT_DOUBLE_EQ(music->volume(), 0.25);
    auto idle = s.sound->idleChannel();
    idle->setVolume(3.0);
    EXPECT_DOUBLE_EQ(idle->volume(), 1.0);
    idle->stop();

    EXPECT_EQ(s.links->open("https://example.org/"), platform::LinkResult::Refused);
    EXPECT_FALSE(s.ads->isSupported());
    EXPECT_FALSE(s.social->isSupported());
    EXPECT_FALSE(s.vibration->isSupported());
    s.vibration->vibrate(500);

    // The picker answers "unsupported" through poll, like a real one closing.
    platform::PickResult got{platform::PickResult::Kind::Chosen, "x"};
    int answers = 0;
    s.imagePicker->pick([&](const platform::PickResult& r) {
        got = r;
        ++answers;
    });
    EXPECT_EQ(answers, 0);
    platform::pollServices();
    // The second poll shows that an answer is delivered once and then forgotten.
    platform::pollServices();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(got.kind, platform::PickResult::Kind::Unsupported);
}

TEST(Services, FakesAreInstalledAndRemoved) {
    {
        headless::FakeServices fakes;
        fakes.imagePicker->choose("pic.png");
        std::filesystem::path chosen;
        platform::services().imagePicker->pick(
            [&](const platform::PickResult& r) { chosen = r.path; });
        platform::pollServices();
        EXPECT_EQ(chosen, "pic.png");
        platform::services().vibration->vibrate(500);
        EXPECT_EQ(fakes.vibration->pulses, std::vector<int>{500});
        platform::services().sound->playMusic("a", 80, -1, 0.5);
        platform::services().sound->playMusic("b", 80, -1, 0.5);
        // Starting "b" replaced "a", so one track plays, not two.
        EXPECT_EQ(fakes.sound->playingMusicCount(), 1);
        EXPECT_EQ(fakes.sound->playingMusic()->name, "b");
    }
    EXPECT_FALSE(platform::services().vibration->isSupported());
}

}  // namespace
