// The pet display with the game's own body: the life-stage clips built through the registry,
// their parts driven by the display and their frame scripts calling back into it.
#include <gtest/gtest.h>

#include "BaseBrain.h"
#include "KezMain.h"
#include "Miv.h"
#include "PlayerInfo.h"
#include "controllers/ArrayController.h"
#include "controllers/Kezmind.h"
#include "display/Sprite.h"
#include "display/Timer.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"
#include "mivTypes/SVSynthMIV.h"
#include "mivTypes/SVSynthMIV__base.h"
#include "reuse/GameSymbols.h"
#include "support/LivingPet.h"

using display::MovieClip;

namespace {

// The screen that holds the pet, as far as the pet and its body need it.
class HoldingScreen : public display::Sprite,
                      public Miv::Screen,
                      public SVSynthMIV__base::GameScreenEnd {
public:
    void setMenusVisible(bool) override {}
    void cleanIGMHolder() override {}
    void cleanHolderTopMenus() override {}
    void removeGameScreenListeners() override {}
    void removeGameScreen() override {
        // The count goes up before the detach and does not depend on it, so a repeated request
        // would still show as 2 after the screen has left its parent. The fixture's own shared_ptr
        // keeps the screen alive through the removal.
        ++removals;
        if (auto p = parent()) p->removeChild(this);
    }
    int removals = 0;
};

class MivBodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameSymbols::library();
        testsupport::newPetRecord(0xFFFFFF, {2, 1, 1});
        screen = std::make_shared<HoldingScreen>();
        auto holder = std::make_shared<display::Sprite>();
        screen->addChild(holder);
        holder->setName("holderMIV");
        h.stage().addChild(screen);
        this->holder = holder;
    }

    std::shared_ptr<Miv> livePet(const std::string& stage, double ageSeconds) {
        // Both stage fields must be set before the pet is made, because the body clip is picked by
        // stage name as the pet is built. Setting them later would leave a body of the earlier
        // stage on the holder.
        KezMain::lifeStage = stage;
        Kezmind::myLifeStage = stage;
        auto pet = testsupport::makePet(h, ageSeconds, 0);
        Kezmind::timeOfPreviousTick = h.clock().nowMs();  // no day of consumption at once
        holder->addChild(pet);
        return pet;
    }
    std::shared_ptr<display::DisplayObject> partOf(const Miv& pet, const std::string& path) {
        // Paths start below the life-stage clip and name one child per dot, so "head.eyes" is the
        // child "eyes" of the child "head". The result tests false when a name on the way is not
        // found.
        return headless::StageHarness::find(pet.mivElements(), path);
    }

    headless::StageHarness h;
    headless::TempPrefDir prefs;
    headless::FakeServices services;
    std::shared_ptr<HoldingScreen> screen;
    std::shared_ptr<display::Sprite> holder;
};

TEST_F(MivBodyTest, EveryStageCarriesThePartsTheDisplayDrives) {
    const char* always[] = {"head.eyes",
                            "head.eyes.eyeState",
                            "head.chargeMonitor.chargeBar",
                            "head.headNubs.headNubSlot1",
                            "head.babyBlink",
                            "body.dust",
                            "head.chargePanel.tint",
                            "head.tint",
                            "body.decal",
                            "body.tint",
                            "head.headMod",
                            "body.mod"};
    const std::pair<const char*, std::vector<const char*>> extra[] = {
        {"larva", {}},
        {"young", {"head.eyeMod", "hands.lHand.tint", "hands.rHand.tint"}},
        {"adult", {"legs.lLeg.tint", "legs.lLeg.mod", "legs.rLeg.tint", "legs.rLeg.mod"}},
        {"mature",
         {"lWing.wingInner.tint", "lWing.decal", "lWing.mod", "rWing.wingInner", "rWing.mod",
          "tailFin.tint", "halo.tint", "halo.mod"}},
    };
    for (const auto& [stage, parts] : extra) {
        auto pet = livePet(stage, 0);
        EXPECT_EQ(pet->mivLifeStage, std::string("SVSynthMIV_") + stage);
        for (const char* p : always) EXPECT_TRUE(partOf(*pet, p)) << stage << " " << p;
        for (const char* p : parts) EXPECT_TRUE(partOf(*pet, p)) << stage << " " << p;
        EXPECT_TRUE(KezMain::hasGrown);
        // Empties the holder so that the next stage's pet is not drawn or stepped beside this one.
        holder->removeChildren();
    }
}

TEST_F(MivBodyTest, TheEyeStateClipColoursTheEyesOnEveryExpression) {
    auto pet = livePet("young", 0);
    h.step(2);
    pet->Kez->eyeState = "sleep";
    h.step(2);
    auto eyes = partOf(*pet, "head.eyes.eyeState.eyeInstance");
    ASSERT_TRUE(eyes);
    // A multiplier of 0 drops the artwork's own colour and leaves the offset to decide the
    // channel. The 255 here is the red byte of 0xFFFFFF, the value SetUp hands to the pet record.
    EXPECT_EQ(eyes->colorTransform().redOffset, 255);
    EXPECT_EQ(eyes->colorTransform().blueMultiplier, 0);
}

TEST_F(MivBodyTest, ALarvaPastItsThresholdGrowsIntoTheYoungBody) {
    auto pet = livePet("larva", 86400);
    // The loop ends at the first frame on which the new body is in place. The cap of 3000 frames
    // turns a growth that never finishes into failed expectations rather than an endless test.
    for (int i = 0; i < 3000 && pet->mivLifeStage != "SVSynthMIV_young"; ++i) h.step();
    EXPECT_EQ(KezMain::lifeStage, "young");
    EXPECT_EQ(pet->mivLifeStage, "SVSynthMIV_young");
    EXPECT_GT(h.framesStepped(), 120u);  // the choice frame, then the growth segment
    EXPECT_TRUE(KezMain::hasGrown);
    EXPECT_TRUE(Kezmind::MIVisCharged());
}

TEST_F(MivBodyTest, APoppedPetPlaysItsDeathAndTheScreenGoes) {
    auto pet = livePet("larva", 0);
    const auto body = pet->stageBounds();  // hold the pet where it is drawn
    ASSERT_TRUE(body);
    h.press(body->x + body->width / 2, body->y + body->height / 2);
    // A hundred advances of 50 ms make 5000 ms of holding with no frame stepped, so the pop comes
    // from the clock alone. No release is sent, since letting go sets the shake count back to 0.
    for (int i = 0; i < 100; ++i) h.advanceClockOnly(50);
    EXPECT_EQ(Kezmind::deathAnimation, "popped");
    // The death has to play through real frames before the body asks for the screen's removal, so
    // stepping stops at the first request and is capped in case none comes.
    for (int i = 0; i < 3000 && screen->removals == 0; ++i) h.step();
    EXPECT_EQ(screen->removals, 1);
    EXPECT_GT(h.framesStepped(), 5u);
}

}  // namespace
