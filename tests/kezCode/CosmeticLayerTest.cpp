// The cosmetic layers dress themselves from their slots when they are created; the wing
// modification dresses its wing; the foot, heart screen and clock do their own small things.
#include <gtest/gtest.h>

#include "KezMain.h"
#include "display/TextField.h"
#include "reuse/GameSymbols.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"

using display::MovieClip;

namespace {

class CosmeticLayerTest : public ::testing::Test {
protected:
    void SetUp() override { KezMain::resetRecordForTests(); }
    std::shared_ptr<MovieClip> make(const std::string& symbol) {
        auto c = GameSymbols::library().create(symbol);
        h.stage().addChild(c);
        h.step();
        return c;
    }
    std::shared_ptr<MovieClip> child(const std::shared_ptr<MovieClip>& from,
                                     const std::string& path) {
        return std::dynamic_pointer_cast<MovieClip>(headless::StageHarness::find(from, path));
    }

    headless::FakeServices services;
    headless::StageHarness h;
};

TEST_F(CosmeticLayerTest, ALayerGoesToItsSlotsLabelAndAnUnknownValueLeavesItOnItsEntryFrame) {
    struct Case {
        std::string symbol;
        std::string* slot;
        std::string value;
        int frames;
    };
    for (const Case& c : std::vector<Case>{
             {"CosmeticBodyDecal", &KezMain::bodyDecal, "CosmeticBodyDecal012", 113},
             {"CosmeticBodyDecal", &KezMain::bodyDecal, "CosmeticBodyDecal111", 113},
             {"CosmeticWingDecalLeft", &KezMain::wingDecalLeft, "CosmeticBodyDecal111", 54},
             {"CosmeticHeadColour", &KezMain::headColour, "CosmeticHeadColour011", 22},
             {"CosmeticHaloMod", &KezMain::haloMod, "CosmeticHaloMod004", 27},
             {"CosmeticLegModSole", &KezMain::legMod, "CosmeticLegMod008", 27}}) {
        SCOPED_TRACE(c.symbol + " " + c.value);
        *c.slot = c.value;
        auto layer = make(c.symbol);
        EXPECT_EQ(layer->totalFrames(), c.frames);
        EXPECT_EQ(layer->currentFrameLabel(), c.value);
        EXPECT_FALSE(layer->isPlaying());
        *c.slot = "Unmodified";
        EXPECT_EQ(make(c.symbol)->currentFrame(), 2);
        *c.slot = "CosmeticBodyDecal999";
        EXPECT_EQ(make(c.symbol)->currentFrame(), 1);
        *c.slot = "Unmodified";
    }
    // A decal not made for wings stays off the wing decal layer.
    KezMain::wingDecalRight = "CosmeticBodyDecal002";
    EXPECT_EQ(make("CosmeticWingDecalRight")->currentFrame(), 1);
}

TEST_F(CosmeticLayerTest, AFullWingModificationCoversTheInnerWingAndItsDecal) {
    KezMain::wingMod = "CosmeticWingMod005";
    KezMain::wingDecalLeft = "CosmeticBodyDecal001";
    KezMain::wingDecalRight = "CosmeticBodyDecal011";
    auto left = make("PetWingLeft");
    auto right = make("PetWingRight");
    for (const auto& wing : {left, right}) {
        EXPECT_EQ(child(wing, "wingInner")->currentLabel(), "hide");
        EXPECT_EQ(child(wing, "decal")->currentLabel(), "Unmodified");
    }
    // A partial one (or none) shows the wing again with its own decal.
    for (const std::string mod : {"CosmeticWingMod002", "Unmodified", "CosmeticWingMod008"}) {
        SCOPED_TRACE(mod);
        child(left, "mod")->gotoAndStop(mod);
        child(right, "mod")->gotoAndStop(mod);
        EXPECT_EQ(child(left, "wingInner")->currentLabel(), "show");
        EXPECT_EQ(child(left, "decal")->currentLabel(), "CosmeticBodyDecal001");
        EXPECT_EQ(child(right, "decal")->currentLabel(), "CosmeticBodyDecal011");
        child(left, "mod")->gotoAndStop("CosmeticWingMod005");
        child(right, "mod")->gotoAndStop("CosmeticWingMod005");
    }
    // The fan turns on the left wing only.
    child(left, "mod")->gotoAndStop("CosmeticWingMod001");
    child(right, "mod")->gotoAndStop("CosmeticWingMod001");
    ASSERT_TRUE(child(left, "mod.fan"));
    EXPECT_TRUE(child(left, "mod.fan")->isPlaying());
    EXPECT_FALSE(child(right, "mod.fan"));
    // A wing decal the layer has no label for: the decal rests on its entry frame, the rest as
    // usual.
    KezMain::wingMod = "Unmodified";
    KezMain::wingDecalLeft = "CosmeticBodyDecal002";
    auto bare = make("PetWingLeft");
    EXPECT_EQ(child(bare, "decal")->currentFrame(), 1);
    EXPECT_EQ(child(bare, "wingInner")->currentLabel(), "show");
    EXPECT_EQ(child(bare, "mod")->currentLabel(), "Unmodified");
}

TEST_F(CosmeticLayerTest, TheFinTakesTheWingColourAndTheLeftFootHidesItsColour) {
    KezMain::wingColour = "CosmeticWingColour004";
    KezMain::bodyColour = "CosmeticBodyColour002";
    EXPECT_EQ(child(make("PetTailFin"), "tint")->currentLabel(), "CosmeticWingColour004");
    auto foot = make("CosmeticFootLeft");
    EXPECT_FALSE(child(foot, "tint")->visible());
    EXPECT_EQ(child(foot, "tint")->currentLabel(), "CosmeticBodyColour002");
    // The scanner light of its body modification starts whenever that frame is entered.
    KezMain::bodyMod = "CosmeticBodyMod003";
    auto body = make("CosmeticBodyMod");
    ASSERT_TRUE(child(body, "kit"));
    EXPECT_TRUE(child(body, "kit")->isPlaying());
}

TEST_F(CosmeticLayerTest, TheHeartScreenRepeatsTheSegmentOfTheStageAndHoldsAtDeath) {
    KezMain::lifeStage = "mature";
    auto heart = make("CosmeticHeartScreenHeartBeat");
    for (int i = 0; i < 34; ++i) h.step();
    EXPECT_EQ(heart->currentLabel(), "mature");
    for (int i = 0; i < 83; ++i) h.step();
    EXPECT_EQ(heart->currentLabel(), "mature");  // 85 to 167 and round again
    KezMain::lifeStage = "death";
    for (int i = 0; i < 200; ++i) h.step();
    EXPECT_EQ(heart->currentFrame(), 225);
    EXPECT_FALSE(heart->isPlaying());
}

TEST_F(CosmeticLayerTest, TheClockShowsTheLocalTimeOnceASecond) {
    auto clock = make("CosmeticBodyModClock");
    auto text = std::dynamic_pointer_cast<display::TextField>(
        headless::StageHarness::find(clock, "digiTime"));
    ASSERT_TRUE(text);
    const double day = 1700006400000.0;  // a midnight, UTC (the fake clock's zone)
    struct Case {
        double at;
        std::string shown;
    };
    for (const Case& c : std::vector<Case>{{day + (9 * 3600 + 5 * 60 + 7) * 1000.0, "09:05:07"},
                                           {day + 86399 * 1000.0, "23:59:59"},
                                           {day + 86400 * 1000.0, "00:00:00"}}) {
        // The next tick, within a second, shows the time of that moment.
        h.clock().setNow(c.at);
        const std::string before = text->text();
        for (int i = 0; i < 40 && text->text() == before; ++i) h.step();
        EXPECT_EQ(text->text(), c.shown);
    }
}

}  // namespace
