/*
 * Checks the wallet's bookkeeping: each change goes through updateDataBits, and expectWallet then
 * compares the balance with all the running totals at once. The totals are static in KezMain, so
 * SetUp wipes them before it puts in the starting amount. The sound fake shows which changes
 * chimed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "KezMain.h"
#include "controllers/SFXController.h"
#include "controllers/WalletController.h"
#include "headless/FakeServices.h"

namespace {

class WalletTest : public ::testing::Test {
protected:
    void SetUp() override {
        KezMain::resetRecordForTests();
        SFXController::resetForTests();
        // Comes after the reset, because the starting amount itself counts as income and as
        // earned.
        WalletController::setStartingDataBits(KezMain::START_DATA_BITS);
    }
    headless::FakeServices fakes;

    // In the figures passed here, income is earned plus purchased, and the balance is income less
    // spent: 1550 + 25 = 1575, and 1575 - 200 = 1375.
    void expectWallet(double balance, double income, double earned, double purchased,
                      double spent) {
        EXPECT_EQ(WalletController::getDataBits(), balance);
        EXPECT_EQ(KezMain::incomeToDate, income);
        EXPECT_EQ(WalletController::getEarned(), earned);
        EXPECT_EQ(WalletController::getPurchased(), purchased);
        EXPECT_EQ(WalletController::getSpend(), spent);
    }
};

TEST_F(WalletTest, SpendsAndReceiptsKeepTheTotalsInStep) {
    expectWallet(1500, 1500, 1500, 0, 0);
    EXPECT_TRUE(WalletController::updateDataBits(200, false));
    expectWallet(1300, 1500, 1500, 0, 200);
    EXPECT_TRUE(fakes.sound->effects.empty());  // a spend makes no sound
    EXPECT_TRUE(WalletController::updateDataBits(50, true));
    expectWallet(1350, 1550, 1550, 0, 200);
    // The third argument sends the receipt to purchased instead of earned; income rises either
    // way.
    EXPECT_TRUE(WalletController::updateDataBits(25, true, false));
    expectWallet(1375, 1575, 1550, 25, 200);
    EXPECT_EQ(KezMain::incomeToDate - KezMain::spendToDate, KezMain::currentDataBits);
    EXPECT_EQ(fakes.sound->effects,
              (std::vector<std::string>{"135936_collectcoin", "135936_collectcoin"}));
}

TEST_F(WalletTest, ReceiptOfNothingStillChimesAndTheCoinIsSilentWithSoundOff) {
    EXPECT_TRUE(WalletController::updateDataBits(0, true));
    expectWallet(1500, 1500, 1500, 0, 0);
    EXPECT_EQ(fakes.sound->effects.size(), 1u);
    KezMain::soundStatus = "soundOff";
    EXPECT_TRUE(WalletController::updateDataBits(10, true));
    EXPECT_EQ(fakes.sound->effects.size(), 1u);
    EXPECT_EQ(WalletController::getDataBits(), 1510);
}

TEST_F(WalletTest, RefusesSpendsBeyondTheBalanceAndAmountsThatAreNotSound) {
    const double inf = std::numeric_limits<double>::infinity();
    // One cent too much, negative, not a number and infinite, as spend and as receipt. A refusal
    // must leave all five figures untouched.
    struct Case {
        double amount;
        bool income;
    } cases[] = {{1500.01, false}, {-5, false}, {-5, true},  {NAN, true},
                 {NAN, false},     {inf, true}, {inf, false}};
    for (const Case& c : cases) {
        EXPECT_FALSE(WalletController::updateDataBits(c.amount, c.income))
            << c.amount << " income " << c.income;
        expectWallet(1500, 1500, 1500, 0, 0);
    }
    EXPECT_TRUE(fakes.sound->effects.empty());
    EXPECT_TRUE(WalletController::updateDataBits(1500, false));  // exactly the balance is fine
    expectWallet(0, 1500, 1500, 0, 1500);
    EXPECT_FALSE(WalletController::setStartingDataBits(NAN));
    EXPECT_FALSE(WalletController::setStartingDataBits(-1));
    expectWallet(0, 1500, 1500, 0, 1500);
}

// Comparisons with NaN are false, so a test for "amount greater than balance" alone would let this
// spend through.
TEST_F(WalletTest, BalanceThatIsNotANumberCoversNoSpend) {
    KezMain::currentDataBits = NAN;
    EXPECT_FALSE(WalletController::updateDataBits(1, false));
    EXPECT_EQ(KezMain::spendToDate, 0);
}

}  // namespace
