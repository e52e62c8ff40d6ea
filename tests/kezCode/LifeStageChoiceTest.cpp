// The life-stage clips' choice at frame 120 and their counted loops, each clip on its own on a
// headless stage, built by name through the registry.
#include <gtest/gtest.h>

#include <map>

#include "GameSeams.h"
#include "ItemsForCompiler.h"
#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "controllers/SFXController.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "mivTypes/SVSynthMIV__base.h"
#include "mivTypes/SVSynthMIV_adult.h"
#include "mivTypes/SVSynthMIV_larva.h"

namespace {

const std::vector<std::string> STAGES = {"larva", "young", "adult", "mature"};

class LifeStageChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        KezMain::resetRecordForTests();
        Kezmind::resetStatics();
        Kezmind::hasCharge = true;
        KezMain::sitting = false;
        draw = 0.5;
        GameSeams::petUniform = [this] { return draw; };
    }
    void TearDown() override {
        GameSeams::petUniform = [] { return 0.5; };
    }

    std::shared_ptr<SVSynthMIV__base> build(const std::string& stage) {
        auto clip = std::dynamic_pointer_cast<SVSynthMIV__base>(
            ItemsForCompiler::createClip(ItemsForCompiler::MIV_TYPES + "SVSynthMIV_" + stage));
        if (!clip) return nullptr;
        h.stage().addChild(clip);
        h.step();
        return clip;
    }
    // Runs the choice frame, as the idle stretch reaches it.
    static std::string choose(SVSynthMIV__base& clip) {
        clip.gotoAndPlay(SVSynthMIV__base::CHOICE_FRAME);
        return clip.currentLabel();
    }

    double draw = 0.5;
    headless::FakeServices services;
    headless::StageHarness h;
};

TEST_F(LifeStageChoiceTest, EveryStageIsBuiltByNameAndItsFirstChoiceIsABoredAnimation) {
    for (const auto& stage : STAGES) {
        SCOPED_TRACE(stage);
        KezMain::hasGrown = false;
        KezMain::lifeStage = stage;
        auto clip = build(stage);
        ASSERT_TRUE(clip);
        EXPECT_TRUE(KezMain::hasGrown);
        EXPECT_EQ(clip->x(), KezMain::ELEMENTS_X);
        EXPECT_FALSE(KezMain::standAloneAnimation);
        draw = 0.0;  // the lowest draw: 1 + 1600 still reaches the coefficient
        const std::string label = choose(*clip);
        EXPECT_TRUE(label == "anim1") << label;
        EXPECT_EQ(clip->boredomFactor, 1);
        EXPECT_TRUE(KezMain::standAloneAnimation);
        // The next low draw stays idle and raises the factor; frame 1 ends the standalone flag.
        EXPECT_EQ(choose(*clip), "reset");
        EXPECT_EQ(clip->currentFrame(), 1);
        EXPECT_EQ(clip->boredomFactor, 6);
        EXPECT_FALSE(KezMain::standAloneAnimation);
        // A draw that reaches 1600 with the factor plays the bored animation again.
        draw = 1598.0 / 1600;
        EXPECT_EQ(choose(*clip), "anim3");  // the same draw picks the third animation
        clip->stop();
        h.stage().removeChild(clip);
    }
}

TEST_F(LifeStageChoiceTest, TestsRunInOrderDeathPauseChargerThenGrowth) {
    for (const auto& stage : STAGES) {
        SCOPED_TRACE(stage);
        KezMain::lifeStage = stage;
        auto clip = build(stage);
        ASSERT_TRUE(clip);
        const std::string next = stage == "larva"   ? "young"
                                 : stage == "young" ? "adult"
                                 : stage == "adult" ? "mature"
                                                    : "death";
        // In stasis: only "LOOPBACK", the boredom factor untouched.
        KezMain::gamePaused = true;
        KezMain::chargingMode = true;
        KezMain::lifeStage = next;
        EXPECT_EQ(choose(*clip), "LOOPBACK");
        EXPECT_EQ(clip->boredomFactor, 1600);
        // Out of stasis with the charger open: charging comes before growth.
        KezMain::gamePaused = false;
        EXPECT_EQ(choose(*clip), "charger");
        KezMain::chargingMode = false;
        EXPECT_EQ(choose(*clip), clip->whereToGrowUpTo);
        // Dead while paused and charging: the death kind plays first.
        KezMain::gamePaused = true;
        KezMain::chargingMode = true;
        Kezmind::deathAnimation = "popped";
        Kezmind::hasCharge = false;
        EXPECT_EQ(choose(*clip), "popped");
        Kezmind::deathAnimation = "overheat";
        EXPECT_EQ(choose(*clip), "overheat");
        // Stopped without a premature death: the clip still ends the game.
        Kezmind::deathAnimation = "oldAge";
        EXPECT_EQ(choose(*clip), stage == "mature" ? "growUpToDeath" : "noCharge");
        Kezmind::hasCharge = true;
        KezMain::gamePaused = false;
        KezMain::chargingMode = false;
        clip->stop();
        h.stage().removeChild(clip);
    }
}

TEST_F(LifeStageChoiceTest, GrowthTestsAcceptAStageMoreThanOneStepAhead) {
    struct Case {
        std::string stage, now;
        bool grows;
    };
    for (const Case& c : std::vector<Case>{{"larva", "larva", false},
                                           {"larva", "mature", true},
                                           {"young", "young", false},
                                           {"young", "death", true},
                                           {"adult", "adult", false},
                                           {"adult", "death", true},
                                           {"mature", "mature", false},
                                           {"mature", "death", true}}) {
        SCOPED_TRACE(c.stage + " " + c.now);
        KezMain::lifeStage = c.stage;
        auto clip = build(c.stage);
        KezMain::lifeStage = c.now;
        clip->boredomFactor = 6;
        draw = 0;
        EXPECT_EQ(choose(*clip) == clip->whereToGrowUpTo, c.grows);
        clip->stop();
        h.stage().removeChild(clip);
    }
}

TEST_F(LifeStageChoiceTest, AdultDancesBeforeItSitsOrGrowsAndTheOutfitIsConsumed) {
    KezMain::lifeStage = "adult";
    auto clip = build("adult");
    KezMain::lifeStage = "mature";
    KezMain::sitting = true;
    Kezmind::equippedForDancing = true;
    EXPECT_EQ(choose(*clip), "dance");
    EXPECT_FALSE(Kezmind::equippedForDancing);
    EXPECT_TRUE(Kezmind::haveDanced);
    EXPECT_EQ(choose(*clip), "sit");
    KezMain::sitting = false;
    EXPECT_EQ(choose(*clip), "growUpToMature");
    // The mature pet sits too; the young one has no such test.
    KezMain::lifeStage = "mature";
    KezMain::sitting = true;
    auto mature = build("mature");
    EXPECT_EQ(choose(*mature), "sit");
    KezMain::lifeStage = "young";
    auto young = build("young");
    young->boredomFactor = 6;
    draw = 0;
    EXPECT_EQ(choose(*young), "reset");
}

// How often each frame is passed while the clip plays from `from` back to frame 1. A counted
// loop is seen on the frame before its check, which jumps away at once.
std::map<int, int> passes(headless::StageHarness& h, display::MovieClip& clip,
                          const std::string& from, std::initializer_list<int> frames) {
    std::map<int, int> count;
    clip.gotoAndPlay(from);
    for (int i = 0; i < 5000 && clip.currentFrame() != 1; ++i) {
        h.step();
        for (int f : frames)
            if (clip.currentFrame() == f) ++count[f];
    }
    if (clip.currentFrame() != 1) return {};
    return count;
}

TEST_F(LifeStageChoiceTest, CountedLoopsPlayTheSameNumberOfTimesEveryTime) {
    KezMain::lifeStage = "larva";
    auto larva = std::dynamic_pointer_cast<SVSynthMIV_larva>(build("larva"));
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(passes(h, *larva, "anim3", {734})[734], 3) << "tail swing, round " << round;
        EXPECT_EQ(larva->tailSwing, 1);
    }
    larva->stop();
    KezMain::lifeStage = "adult";
    auto adult = std::dynamic_pointer_cast<SVSynthMIV_adult>(build("adult"));
    EXPECT_EQ(passes(h, *adult, "anim1", {223})[223], 3) << "head bop";
    EXPECT_EQ(passes(h, *adult, "anim3", {378})[378], 6) << "Russian dance";
    for (int round = 0; round < 2; ++round) {
        auto dance = passes(h, *adult, "dance", {627, 787});
        EXPECT_EQ(dance[627], 6) << "dance head bop, round " << round;
        EXPECT_EQ(dance[787], 4) << "dance head rock, round " << round;
        EXPECT_EQ(adult->zumoDance, 0);
    }
}

TEST_F(LifeStageChoiceTest, SittingLoopsWhileSittingAndGoesStraightToTheCharger) {
    KezMain::lifeStage = "adult";
    auto adult = build("adult");
    KezMain::sitting = true;
    EXPECT_EQ(choose(*adult), "sit");
    EXPECT_FALSE(KezMain::standAloneAnimation);  // sitting is no scripted sequence
    adult->gotoAndPlay(544);
    EXPECT_EQ(adult->currentLabel(), "sittingLoop");
    KezMain::sitting = false;
    KezMain::chargingMode = true;
    adult->gotoAndPlay(544);
    EXPECT_EQ(adult->currentFrame(), 545);
    adult->gotoAndPlay(604);
    EXPECT_EQ(adult->currentLabel(), "charger");
}

}  // namespace
