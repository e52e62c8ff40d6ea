/*
 * Opens the wallet overlay on a small screen sprite, reads its text lines by field name and closes
 * it in its two ways. The overlay is given earned, purchased and spent when it is built and works
 * out the balance and total income from those three. The screen counts the "toggleMenuIcons"
 * events that reach it, which tells a tap on CLOSE from a plain clean-up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "KezMain.h"
#include "controllers/WalletController.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "overlays/WalletOverlay.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"

namespace {

// Stands in for the game screen that hears the overlay's request to toggle its menu icons.
struct Screen : display::Sprite {
    int toggles = 0;
    void hear(display::Event&) { ++toggles; }
};

class WalletOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        KezMain::resetRecordForTests();
        WalletController::setStartingDataBits(KezMain::START_DATA_BITS);
        screen = h.stage().addChild(std::make_shared<Screen>());
        screen->addEventListener("toggleMenuIcons", screen, &Screen::hear);
    }
    // The totals are read here, so money moved before open() shows in the overlay and money moved
    // later does not. The overlay member is replaced, and line() reads whichever was opened last.
    std::shared_ptr<WalletOverlay> open() {
        overlay = screen->addChild(std::make_shared<WalletOverlay>(WalletController::getEarned(),
                                                                   WalletController::getPurchased(),
                                                                   WalletController::getSpend()));
        h.step();
        return overlay;
    }
    // Looks among the overlay's children by name; the field has to be there.
    std::string line(const char* field) {
        return overlay->getChildByNameAs<display::TextField>(field)->text();
    }

    headless::FakeServices fakes;
    headless::StageHarness h;
    std::shared_ptr<Screen> screen;
    std::shared_ptr<WalletOverlay> overlay;
};

TEST_F(WalletOverlayTest, ANewGamesFiguresInTheirColours) {
    open();
    EXPECT_EQ(line("bitsBalance"), "CURRENT BALANCE = 1500.00");
    EXPECT_EQ(line("bitsEarned"), "DATABITS EARNED = 1500.00");
    EXPECT_EQ(line("bitsPurchased"), "DATABITS PURCHASED = 0.00");
    EXPECT_EQ(line("bitsTotal"), "TOTAL INCOME TO DATE = 1500.00");
    EXPECT_EQ(line("bitsSpend"), "TOTAL SPEND = 0.00");
    EXPECT_EQ(line("walletdeetsTF"), "dataBit values correct as of wallet opening");
    EXPECT_EQ(line("getMoreBtnTF"), "GET MORE");
    EXPECT_EQ(line("closeBtnTF"), "CLOSE");
    auto colour = [&](const char* f) {
        return overlay->getChildByNameAs<display::TextField>(f)->textColor();
    };
    EXPECT_EQ(colour("bitsBalance"), 0x006600u);
    EXPECT_EQ(colour("bitsEarned"), 0x003366u);
    EXPECT_EQ(colour("bitsPurchased"), 0x003366u);
    EXPECT_EQ(colour("bitsTotal"), 0x003366u);
    EXPECT_EQ(colour("bitsSpend"), 0x990000u);
}

TEST_F(WalletOverlayTest, FiguresComeFromTheTotalsAsTheyStoodAtOpening) {
    // A spend lowers the balance to 1200 but leaves earned and total income at 1500.
    ASSERT_TRUE(WalletController::updateDataBits(300, false));
    open();
    EXPECT_EQ(line("bitsBalance"), "CURRENT BALANCE = 1200.00");
    EXPECT_EQ(line("bitsSpend"), "TOTAL SPEND = 300.00");
    EXPECT_EQ(line("bitsEarned"), "DATABITS EARNED = 1500.00");
    EXPECT_EQ(line("bitsTotal"), "TOTAL INCOME TO DATE = 1500.00");
    // Paid while it is open: shown only at the next opening.
    WalletController::updateDataBits(1500, true);
    h.step();
    EXPECT_EQ(line("bitsBalance"), "CURRENT BALANCE = 1200.00");

    // A balance raised to the floor at start-up is not in the totals, so the overlay stays
    // below it; a fraction is written before the ".00".
    auto low = std::make_shared<WalletOverlay>(1000, 12.5, 0);
    KezMain::currentDataBits = 1500;
    // Points line() at the second overlay; the first stays on the screen.
    overlay = screen->addChild(low);
    EXPECT_EQ(line("bitsBalance"), "CURRENT BALANCE = 1012.5.00");
    EXPECT_EQ(line("bitsPurchased"), "DATABITS PURCHASED = 12.5.00");
}

TEST_F(WalletOverlayTest, CloseSendsOneToggleTheCleanUpNone) {
    open();
    h.tap(90, 715);  // GET MORE is a label only
    h.tap(240, 400);
    EXPECT_EQ(screen->toggles, 0);
    EXPECT_TRUE(overlay->parent());
    h.tap(386, 715);
    // One tap gives one toggle and removes the overlay, so a second tap on the same spot finds no
    // button and the count stays at 1.
    EXPECT_EQ(screen->toggles, 1);
    EXPECT_FALSE(overlay->parent());
    h.tap(386, 715);
    EXPECT_EQ(screen->toggles, 1);

    open();
    // Called straight, as a clean-up would: the overlay leaves its parent and drops its children,
    // but the screen hears nothing.
    overlay->closeThis(nullptr);
    EXPECT_EQ(screen->toggles, 1);
    EXPECT_FALSE(overlay->parent());
    EXPECT_EQ(overlay->numChildren(), 0);
}

}  // namespace
