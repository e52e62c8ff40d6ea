// What the code relies on in the life-stage clips' artwork: lengths, labels, and the named
// parts of every stage, the pet display's and the cosmetic layers' included.
#include <gtest/gtest.h>

#include "ItemsForCompiler.h"
#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "mivTypes/SVSynthMIV__base.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"

namespace {

// The expected artwork of one stage. The integers are the clip's length and the frames of its
// labels, and parts holds only what the stage has beyond EVERY_STAGE.
struct StageArt {
    std::string stage;
    int frames;
    int charger, noCharge, popped, growth;
    std::string growthLabel;
    std::vector<std::string> parts;
};

// Each entry is a path of instance names from the clip downwards, joined by dots and resolved by
// part(). Renaming any link in the artwork breaks the lookup of everything below it.
const std::vector<std::string> EVERY_STAGE = {
    "head.eyes.eyeState.eyeInstance",
    "head.chargePanel.tint",
    "head.chargeMonitor.chargeBar",
    "head.deathMask",
    "head.tint",
    "head.headNubs.headNubSlot1.tint",
    "head.babyBlink",
    "head.headMod",
    "head.eyeMod",
    "body.decal",
    "body.tint",
    "body.mod",
    "body.dust",
    "popBoom",
    "chargerAnimation.chargeMonitor",
    "chargerAnimation.batterySocket.caddyTop",
    "chargerAnimation.batterySocket.caddyBottom.drawerCorrosion",
    "rechargeWire"};

// Builds each stage by name, compares its length and labels with the table, then looks up every
// named part. The record and the statics are reset first so that state left by another test can't
// steer the clips.
TEST(LifeStageSymbolsTest, EveryStageHasItsLengthLabelsAndNamedParts) {
    headless::FakeServices services;
    headless::StageHarness h;
    KezMain::resetRecordForTests();
    Kezmind::resetStatics();
    const std::vector<std::string> young = {"hands.lHand.tint", "hands.rHand.tint"};
    const std::vector<std::string> adult = {"hands.lHand.tint", "hands.rHand.tint",
                                            "legs.lLeg.tint",   "legs.lLeg.mod",
                                            "legs.rLeg.tint",   "legs.rLeg.mod"};
    // The mature stage keeps the adult's 6 parts and adds 11, so with the 18 common ones 35 paths
    // are looked up for it. The larva adds none.
    std::vector<std::string> mature = adult;
    for (const char* p : {"abs", "head.finalDeathMask", "lWing.wingInner.tint", "lWing.decal",
                          "lWing.mod", "rWing.wingInner.tint", "rWing.decal", "rWing.mod",
                          "tailFin.tint", "halo.tint", "halo.mod"})
        mature.emplace_back(p);
    // The numbers follow the field order: length, charger, noCharge, popped, growth. For the larva
    // that is 1613 frames, with "charger" at 788 and "growUpToYoung" at 1581. Editing a timeline
    // shifts the labels behind the edit, so a whole row may need updating.
    for (const StageArt& a :
         std::vector<StageArt>{{"larva", 1613, 788, 861, 1152, 1581, "growUpToYoung", {}},
                               {"young", 1559, 773, 888, 1063, 1397, "growUpToAdult", young},
                               {"adult", 1747, 873, 1086, 1534, 1638, "growUpToMature", adult},
                               {"mature", 2029, 866, 932, 1429, 1520, "growUpToDeath", mature}}) {
        SCOPED_TRACE(a.stage);
        auto clip = std::dynamic_pointer_cast<SVSynthMIV__base>(
            ItemsForCompiler::createClip(ItemsForCompiler::MIV_TYPES + "SVSynthMIV_" + a.stage));
        // A failed cast gives null, and this assertion then leaves the whole test, so the stages
        // after it are not checked.
        ASSERT_TRUE(clip);
        h.stage().addChild(clip);
        h.step();
        // Stopped after the first step so that the playhead rests while the labels and parts are
        // read.
        clip->stop();
        EXPECT_EQ(clip->totalFrames(), a.frames);
        // Frame 121 comes directly after the choice frame.
        EXPECT_EQ(clip->frameOfLabel("standalone bored animation"), 121);
        EXPECT_EQ(clip->frameOfLabel("charger"), a.charger);
        EXPECT_EQ(clip->frameOfLabel("noCharge"), a.noCharge);
        EXPECT_EQ(clip->frameOfLabel("popped"), a.popped);
        EXPECT_GT(clip->frameOfLabel("overheat"), 0);
        EXPECT_EQ(clip->frameOfLabel(a.growthLabel), a.growth);
        // The clip's own growth target must be spelled exactly like the label, because the choice
        // tests compare it with the label the clip lands on.
        EXPECT_EQ(clip->whereToGrowUpTo, a.growthLabel);
        for (const char* l : {"LOOPBACK", "reset", "anim1", "anim2", "anim3"})
            EXPECT_GT(clip->frameOfLabel(l), 0) << l;
        // "reset" and "LOOPBACK" lead back to the idle stretch.
        EXPECT_LT(clip->frameOfLabel("LOOPBACK"), SVSynthMIV__base::CHOICE_FRAME);
        EXPECT_EQ(clip->frameOfLabel("reset"), 1);
        std::vector<std::string> parts = EVERY_STAGE;
        parts.insert(parts.end(), a.parts.begin(), a.parts.end());
        // A missing part is reported by its path without ending the loop, so one run lists them
        // all.
        for (const auto& p : parts) EXPECT_TRUE(clip->part(p)) << p;
        // The expelled batteries exist over the charger segment.
        clip->gotoAndStop("charger");
        EXPECT_TRUE(clip->part("cellPooper.poop.batteryType"));
        h.stage().removeChild(clip);
    }
}

}  // namespace
