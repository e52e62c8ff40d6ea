#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "KezMain.h"
#include "RateBox.h"
#include "controllers/WalletController.h"
#include "display/Event.h"
#include "display/TextField.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "reuse/DataBitCoinBonus.h"
#include "support/Shots.h"

namespace {

struct Heard {
    int closings = 0;
    bool boxOnStageThen = false;
    std::weak_ptr<RateBox> box;
    void closed(display::Event&) {
        ++closings;
        auto b = box.lock();
        boxOnStageThen = b && b->stage();
    }
};

class RateBoxTest : public ::testing::Test {
protected:
    headless::FakeServices fakes;
    headless::StageHarness h;
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
    std::shared_ptr<RateBox> box;

    void SetUp() override {
        RateBox::storeId() = "com.example.miv";
        KezMain::resetRecordForTests();
        WalletController::setStartingDataBits(1500);
        h.stage().addEventListener(KezMain::EVENT_FOR_RATE_BONUS, heard, &Heard::closed);
        box = h.stage().addChild(std::make_shared<RateBox>(KezMain::BONUS_DATABITS_FOR_RATE));
        heard->box = box;
        h.step();
    }
    void TearDown() override { RateBox::storeId() = KezMain::PLAY_APP_ID; }
    int coinSounds() const {
        return static_cast<int>(std::count(fakes.sound->effects.begin(), fakes.sound->effects.end(),
                                           WalletController::COIN_SOUND));
    }
    std::shared_ptr<DataBitCoinBonus> coins() const {
        for (int i = 0; i < h.stagePtr()->numChildren(); ++i)
            if (auto c = std::dynamic_pointer_cast<DataBitCoinBonus>(h.stagePtr()->getChildAt(i)))
                return c;
        return nullptr;
    }
};

TEST_F(RateBoxTest, ShowsItsTextsAndSwallowsTapsOutsideItsButtons) {
    auto text = [&](const char* name) {
        return box->getChildByNameAs<display::TextField>(name)->text();
    };
    EXPECT_EQ(text("neverBtnTF"), "NEVER");
    EXPECT_EQ(text("laterBtnTF"), "LATER");
    EXPECT_EQ(text("rateBtnTF"), "RATE!");
    EXPECT_EQ(text("rateBoxTF").rfind("RATE MIV?", 0), 0u);
    EXPECT_NE(text("rateBoxTF").find("5000"), std::string::npos);
    for (auto [x, y] : {std::pair{10.0, 10.0}, {240.0, 400.0}, {170.0, 600.0}, {470.0, 790.0}})
        h.tap(x, y);
    EXPECT_EQ(heard->closings, 0);
    EXPECT_TRUE(box->stage());

    testsupport::shotOfStage(h.stage(), "RateBox");
}

TEST_F(RateBoxTest, RatePaysOnceOpensTheReviewPageAndStopsThePrompts) {
    h.tap(371, 603);
    EXPECT_EQ(WalletController::getDataBits(), 1500 + 5000);
    EXPECT_EQ(WalletController::getEarned(), 1500 + 5000);
    EXPECT_EQ(KezMain::incomeToDate, 1500 + 5000);
    EXPECT_EQ(coinSounds(), 1);
    ASSERT_EQ(fakes.links->opened.size(), 1u);
    EXPECT_EQ(fakes.links->opened[0], "market://details?id=com.example.miv&reviewId=0");
    EXPECT_TRUE(KezMain::alreadyRated);
    EXPECT_TRUE(KezMain::dontWantToRate);
    EXPECT_EQ(heard->closings, 1);
    EXPECT_TRUE(heard->boxOnStageThen);  // told before it leaves
    EXPECT_FALSE(box->parent());
    EXPECT_EQ(box->numChildren(), 0);
    auto chip = coins();
    ASSERT_TRUE(chip);
    h.step();
    EXPECT_TRUE(chip->isPlaying());
    EXPECT_GT(chip->currentFrame(), 1);

    // A second answer to a prompt already gone pays nothing.
    display::MouseEvent again(display::MouseEvent::CLICK);
    box->rateApp(again);
    EXPECT_EQ(WalletController::getDataBits(), 6500);
    EXPECT_EQ(heard->closings, 1);
}

TEST_F(RateBoxTest, LaterAndNeverPayNothingAndSetTheirFlag) {
    KezMain::dontWantToRate = true;
    h.tap(240, 603);  // LATER
    EXPECT_FALSE(KezMain::dontWantToRate);
    EXPECT_FALSE(KezMain::alreadyRated);
    EXPECT_EQ(heard->closings, 1);
    EXPECT_FALSE(box->parent());

    auto never = h.stage().addChild(std::make_shared<RateBox>(5000));
    heard->box = never;
    h.step();
    h.tap(108, 603);  // NEVER
    EXPECT_TRUE(KezMain::dontWantToRate);
    EXPECT_FALSE(KezMain::alreadyRated);
    EXPECT_EQ(heard->closings, 2);
    EXPECT_FALSE(never->parent());
    EXPECT_EQ(WalletController::getDataBits(), 1500);
    EXPECT_EQ(coinSounds(), 0);
    EXPECT_TRUE(fakes.links->opened.empty());
    EXPECT_FALSE(coins());
}

}  // namespace
