// Growth hand-over and the end of the game, with the game's own pet display and its body built
// by name: a growth segment rebuilds the pet as the next stage; a death segment shows the end
// card, stops the simulation and removes the game screen.
#include <gtest/gtest.h>

#include "BaseBrain.h"
#include "KezMain.h"
#include "Miv.h"
#include "PlayerInfo.h"
#include "controllers/ArrayController.h"
#include "controllers/Kezmind.h"
#include "display/Stage.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"
#include "mivTypes/SVSynthMIV.h"
#include "mivTypes/SVSynthMIV__base.h"
#include "mivTypes/SVSynthMIV_mature.h"
#include "mivTypes/SVSynthMIV_young.h"
#include "support/LivingPet.h"

namespace {

// Takes the place of the real game screen in the display tree and counts the calls made to it.
// removeGameScreen only raises a counter, so the screen stays in the tree and the tests can use
// the count as the sign that the game has ended.
class StandInScreen : public display::Sprite,
                      public Miv::Screen,
                      public SVSynthMIV__base::GameScreenEnd {
public:
    void setMenusVisible(bool) override {}
    void cleanIGMHolder() override { ++igmCleans; }
    void cleanHolderTopMenus() override { ++topCleans; }
    void removeGameScreenListeners() override {}
    void removeGameScreen() override { ++removals; }
    int igmCleans = 0, topCleans = 0, removals = 0;
};

class LifeStageGrowthTest : public ::testing::Test {
protected:
    // The pet record is renewed before anything is built. The tree is root, screen, holder, and
    // livePet later hangs the pet under the holder. endCardMaker is static and would outlive the
    // test, so the old maker is kept for TearDown to put back. The replacement stores what it
    // makes in card, so a null card means that no end card was asked for.
    void SetUp() override {
        testsupport::newPetRecord();
        root = h.stage().addChild(std::make_shared<display::Sprite>());
        screen = root->addChild(std::make_shared<StandInScreen>());
        holder = screen->addChild(std::make_shared<display::Sprite>());
        previousMaker = SVSynthMIV__base::endCardMaker;
        SVSynthMIV__base::endCardMaker = [this] {
            card = std::make_shared<display::Sprite>();
            return card;
        };
    }
    void TearDown() override { SVSynthMIV__base::endCardMaker = previousMaker; }

    // Adds a pet of the given age in seconds and runs one step, after which the tests read its
    // body through mivElements.
    std::shared_ptr<Miv> livePet(double ageSeconds) {
        auto pet = holder->addChild(testsupport::makePet(h, ageSeconds));
        h.step();
        return pet;
    }
    // Gives null when the body is not a life-stage clip, which is why a caller asserts on the
    // result before using it.
    static std::shared_ptr<SVSynthMIV__base> stageOf(const Miv& pet) {
        return std::dynamic_pointer_cast<SVSynthMIV__base>(pet.mivElements());
    }

    // Members are destroyed in reverse order, so the harness declared first outlives the sprites
    // and the screen held below.
    headless::StageHarness h;
    headless::TempPrefDir prefs;
    headless::FakeServices services;
    std::shared_ptr<display::Sprite> root, holder, card;
    std::shared_ptr<StandInScreen> screen;
    std::function<std::shared_ptr<display::DisplayObject>()> previousMaker;
};

// An age of 86400 * 1.2 is 103680 seconds, or 1.2 days. The record already says "young" while the
// body is still the larva clip, and that mismatch is what makes the choice frame pick the growth
// label.
TEST_F(LifeStageGrowthTest, TheGrowthSegmentHandsOverToANewClipOfTheNextStage) {
    auto pet = livePet(86400 * 1.2);
    auto larva = stageOf(*pet);
    ASSERT_TRUE(larva);
    EXPECT_EQ(KezMain::lifeStage, "young");  // the display moved the stage on
    EXPECT_FALSE(KezMain::hasGrown);
    larva->gotoAndPlay(SVSynthMIV__base::CHOICE_FRAME);
    EXPECT_EQ(larva->currentLabel(), "growUpToYoung");
    EXPECT_TRUE(KezMain::standAloneAnimation);
    // Only a weak reference may remain here. The local shared pointer would keep the old clip
    // alive, and expired() below could then never show that the pet let go of it.
    std::weak_ptr<SVSynthMIV__base> old = larva;
    larva = nullptr;
    // The larva's growth label is at frame 1581 of 1613, which leaves 32 frames to the end, so 60
    // steps are enough. The limit keeps a failed hand-over from looping forever.
    for (int i = 0; i < 60 && !std::dynamic_pointer_cast<SVSynthMIV_young>(pet->mivElements()); ++i)
        h.step();
    auto young = std::dynamic_pointer_cast<SVSynthMIV_young>(pet->mivElements());
    ASSERT_TRUE(young);
    EXPECT_TRUE(KezMain::hasGrown);
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(young->boredomFactor, 1600);  // a new clip starts its boredom afresh
    EXPECT_EQ(young->parentRaw(), pet->standardVariant.get());
}

// Both statics are set before the choice frame is entered, since the choice is made on arrival
// there. The loop ends at the first removal, so the count of 1 also shows that one step does not
// remove the screen twice.
TEST_F(LifeStageGrowthTest, APrematureDeathEndsTheGame) {
    auto pet = livePet(60);
    auto clip = stageOf(*pet);
    Kezmind::deathAnimation = "popped";
    Kezmind::hasCharge = false;
    clip->gotoAndPlay(SVSynthMIV__base::CHOICE_FRAME);
    EXPECT_EQ(clip->currentLabel(), "popped");
    for (int i = 0; i < 200 && screen->removals == 0; ++i) h.step();
    EXPECT_EQ(screen->removals, 1);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->parentRaw(), root.get());
    EXPECT_EQ(root->getChildAt(root->numChildren() - 1), card);  // on top of everything
    // Only a lower bound is checked, so a repeated cleaning of the holder is accepted.
    EXPECT_GE(screen->igmCleans, 1);
    EXPECT_FALSE(Kezmind::MIVisCharged());
    EXPECT_FALSE(clip->isPlaying());
}

TEST_F(LifeStageGrowthTest, OldAgeFlickersTheCosmeticsOutAndEndsTheGame) {
    // A relaunch while the stage is "death" and the pet still alive builds the mature clip.
    KezMain::lifeStage = "death";
    KezMain::bodyDecal = "CosmeticBodyDecal012";
    auto pet = livePet(60);
    auto clip = std::dynamic_pointer_cast<SVSynthMIV_mature>(pet->mivElements());
    ASSERT_TRUE(clip);
    KezMain::sitting = false;
    clip->gotoAndPlay(SVSynthMIV__base::CHOICE_FRAME);
    EXPECT_EQ(clip->currentFrame(), SVSynthMIV_mature::OLD_AGE_DEATH_FRAME);
    // The charge is gone as soon as the choice frame has run, before a single step of the death
    // segment is played.
    EXPECT_FALSE(Kezmind::MIVisCharged());
    auto decal = clip->part("body.decal");
    int hides = 0, shows = 0;
    bool was = decal->visible();
    // Visibility is sampled once per step and each change is counted by the state it left. The
    // decal starts visible and must end hidden, so there is one more hide than shows: 11 against
    // 10.
    for (int i = 0; i < 600 && screen->removals == 0; ++i) {
        h.step();
        if (decal->visible() != was) (was ? hides : shows) += 1;
        was = decal->visible();
    }
    EXPECT_EQ(hides, 11);
    EXPECT_EQ(shows, 10);
    EXPECT_FALSE(decal->visible());
    EXPECT_EQ(screen->removals, 1);
    EXPECT_TRUE(card);
}

TEST_F(LifeStageGrowthTest, EveryExpressionShowsInTheWornEyeColour) {
    auto pet = livePet(60);
    auto clip = stageOf(*pet);
    // Each change of expression re-tints; a new colour on the same expression is the decorate
    // page's to apply (through updateCosmetics).
    clip->setEyes("normalSmall");
    // The list ends on "normalSmall", the expression set before the loop, so the first "smileEyes"
    // is a real change for the second colour too. "smileEyes" comes twice to check that going back
    // to an earlier expression tints it again.
    for (const double colour : {double(0x33ACCD), double(0xFFFFFF)}) {
        KezMain::eyeColour = colour;
        for (const char* eyes : {"smileEyes", "wince", "smileEyes", "normalSmall"}) {
            SCOPED_TRACE(eyes);
            clip->setEyes(eyes);
            // Looked up again after each change, so the check is made on the drawing that shows
            // now.
            auto drawing = clip->part("head.eyes.eyeState.eyeInstance");
            ASSERT_TRUE(drawing);
            const auto& t = drawing->colorTransform();
            // A multiplier of 0 removes the artwork's own red, and the offset alone then sets the
            // channel. For 0x33ACCD the red offset is 0x33 = 51 and the blue 0xCD = 205; white
            // gives 255 for both.
            EXPECT_EQ(t.redMultiplier, 0);
            EXPECT_EQ(t.redOffset, (static_cast<int>(colour) >> 16) & 0xFF);
            EXPECT_EQ(t.blueOffset, static_cast<int>(colour) & 0xFF);
        }
    }
}

}  // namespace
