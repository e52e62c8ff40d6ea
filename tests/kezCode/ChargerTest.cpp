// The charger in a tree shaped like the game's: root < game screen < (pet holder < pet) and
// (holderIGM < charger). Drags are real pointer drags at stage points.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "AllGameText.h"
#include "BaseBrain.h"
#include "IGM/Charger.h"
#include "KezMain.h"
#include "MessageBox.h"
#include "Miv.h"
#include "PlayerInfo.h"
#include "controllers/ArrayController.h"
#include "controllers/Kezmind.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"
#include "inventory/ConsumablesInventoryItem.h"
#include "support/LivingPet.h"

namespace {

struct Counter {
    int n = 0;
    void hear(display::Event&) { ++n; }
};

// The middle of the drop zone over the open drawer, on the stage.
constexpr double DROP_X = 20 + 160 + 60;
// The drop point works out at (240, 535).
constexpr double DROP_Y = 20 + 475 + 40;

// Much of what these tests check lives in static fields of KezMain, Kezmind and BaseBrain, which
// outlive a charger and even a test. SetUp therefore starts from a new pet record, and a test sets
// the fields its case needs before it drops or taps.
class ChargerTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::newPetRecord();
        KezMain::helpStatus = "helpOff";
        screen = h.stage().addChild(std::make_shared<display::Sprite>());
        auto holderMIV = screen->addChild(std::make_shared<display::Sprite>());
        pet = holderMIV->addChild(testsupport::makePet(h, 60));
        igm = screen->addChild(std::make_shared<display::Sprite>());
        igm->setName("holderIGM");
        // The listener sits on the holder and not on a charger, so one count runs on across all
        // the chargers a test opens.
        igm->addEventListener(Charger::TOGGLE_TOP_MENU_ICONS, toggles, &Counter::hear);
        h.step();
        // Set last, once the pet is built and a frame has run, so the sums in the tests start from
        // exactly 20000.
        Kezmind::currentCharge = 20000;
    }
    // Appends and keeps duplicates: one entry is one battery, and a tile's count comes from equal
    // entries.
    void own(std::initializer_list<const char*> refs) {
        for (const char* r : refs) KezMain::consumableInventory[0]->push_back(r);
    }
    std::shared_ptr<Charger> open() {
        // The opener raises this flag, not the test body; the tests then check that the charger
        // has lowered it again.
        KezMain::chargingMode = true;
        auto c = std::make_shared<Charger>();
        c->setName("charger");
        igm->addChild(c);
        h.step();
        return c;
    }
    // Stage centre of a tile's battery picture.
    static display::Point centreOf(const display::DisplayObject& o) {
        // value() throws when the object has no bounds, so a missing picture fails the test
        // instead of giving a false drag point.
        auto b = o.stageBounds().value();
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void dragTo(const std::shared_ptr<Charger>& c, const std::string& ref, double x, double y) {
        // The tile is looked up anew for each drag, because an accepted battery makes the charger
        // rebuild its tiles and an older pointer would be stale. The ASSERT below leaves only this
        // helper; the calling test goes on without a drag.
        auto tile = c->tileFor(ref);
        ASSERT_TRUE(tile) << ref;
        auto p = centreOf(*tile->getChildByName("dragItemB"));
        h.drag(p.x, p.y, x, y);
    }
    void dropOnDrawer(const std::shared_ptr<Charger>& c, const std::string& ref) {
        (void)c;
        dragTo(c, ref, DROP_X, DROP_Y);
    }
    void openDrawer(const std::shared_ptr<Charger>& c) {
        // Sets the drop target's frame by hand, in place of the pet's drawer opening. Without this
        // call the target stays on its empty frame and a drop counts as missed.
        c->hitTester()->gotoAndStop("SVSynthMIV");
    }
    // The text of the message box last put on the stage ("" when none shows); the boxes are
    // taken away, since each swallows every later tap.
    std::string message() {
        std::string said;
        // Runs from the top down, so the newest box gives the text and removing a child does not
        // shift the indexes still to be visited.
        for (int i = h.stage().numChildren() - 1; i >= 0; --i)
            if (auto box = std::dynamic_pointer_cast<MessageBox>(h.stage().getChildAt(i))) {
                auto tf = box->getChildByNameAs<display::TextField>("messageText");
                if (said.empty() && tf) said = tf->text();
                h.stage().removeChild(box);
            }
        return said;
    }
    // Passes markup through a text field, so that an expected text is compared in the same form as
    // the one read from a message box.
    static std::string plain(const std::string& markup) {
        auto tf = std::make_shared<display::TextField>();
        tf->setHtmlText(markup);
        return tf->text();
    }
    static std::string text(const char* key) { return plain(AllGameText::textOrEmpty(key)); }
    kez::RefList& batteries() { return *KezMain::consumableInventory[0]; }

    headless::StageHarness h;
    headless::TempPrefDir prefs;
    headless::FakeServices services;
    std::shared_ptr<display::Sprite> screen, igm;
    std::shared_ptr<Miv> pet;
    std::shared_ptr<Counter> toggles = std::make_shared<Counter>();
};

TEST_F(ChargerTest, TilesOneAKindInRowsOfSixWithCounts) {
    auto empty = open();
    EXPECT_EQ(empty->inventory()->numChildren(), 0);
    empty->closeThis(nullptr);

    // Thirteen batteries of eleven kinds, out of order and with Battery03 three times, so sorting,
    // grouping and counting all have work to do.
    own({"Battery11", "Battery03", "Battery01", "Battery02", "Battery03", "Battery04", "Battery05",
         "Battery06", "Battery07", "Battery08", "Battery03", "Battery09", "Battery10"});
    auto c = open();
    ASSERT_EQ(c->inventory()->numChildren(), 11);
    EXPECT_TRUE(std::is_sorted(batteries().begin(), batteries().end()));  // sorted in place
    auto first = c->tileFor("Battery01");
    const double w = first->width();
    const double rowH = first->height();
    for (int i = 0; i < 11; ++i) {
        auto tile = c->tileFor(kez::RefList{"Battery01", "Battery02", "Battery03", "Battery04",
                                            "Battery05", "Battery06", "Battery07", "Battery08",
                                            "Battery09", "Battery10", "Battery11"}[i]);
        // Column is i % 6 and row is i / 6 in whole numbers: Battery08 has i = 7 and sits in
        // column 1 of row 1, at (w, rowH).
        EXPECT_NEAR(tile->x(), (i % 6) * w, 1e-9) << i;
        EXPECT_NEAR(tile->y(), (i / 6) * rowH, 1e-9) << i;
        EXPECT_DOUBLE_EQ(tile->scaleX(), 0.25);
    }
    EXPECT_EQ(c->tileFor("Battery03")->getCount(), 3);
    auto badge =
        c->tileFor("Battery03")->cornerOverlay->getChildByNameAs<display::TextField>("howMany");
    EXPECT_EQ(badge->text(), "x 3");
}

TEST_F(ChargerTest, MissedDropsPutTheBatteryBack) {
    own({"Battery01"});
    auto c = open();
    auto item = c->tileFor("Battery01")->getChildByName("dragItemB");
    const double x0 = item->x(), y0 = item->y();
    // The drawer is shut: the drop target is on its empty frame.
    for (double y : {DROP_Y, 400.0}) {
        dragTo(c, "Battery01", DROP_X, y);
        EXPECT_EQ(message(), text("chargerMissedDrawer"));
    }
    dragTo(c, "Battery01", 100, 640);  // over the strip: back without a word
    EXPECT_EQ(message(), "");
    EXPECT_DOUBLE_EQ(item->x(), x0);
    EXPECT_DOUBLE_EQ(item->y(), y0);
    EXPECT_EQ(batteries().size(), 1u);
    EXPECT_EQ(Kezmind::currentCharge, 20000);
}

// The order shows in the charge: corrosion rises to 0.5 first, so 5000 x 0.995 = 4975 is added.
// Charging before corroding would give 25000 instead of 24975.
TEST_F(ChargerTest, AcceptedBatteryCorrodesFirstThenCharges) {
    own({"Battery01", "Battery01", "Battery03"});
    auto c = open();
    openDrawer(c);
    const double happy = BaseBrain::happiness;
    dropOnDrawer(c, "Battery01");
    EXPECT_EQ(message(), "");
    EXPECT_DOUBLE_EQ(Kezmind::drawerCorrosion, 0.5);
    EXPECT_EQ(Kezmind::currentCharge, 24975);  // 5000 at 99.5 % on top of 20000
    EXPECT_EQ(batteries(), (kez::RefList{"Battery01", "Battery03"}));
    EXPECT_EQ(KezMain::previousDragItem, "Battery01");
    EXPECT_EQ(KezMain::previouslyEatenBatteries, "Battery01");
    EXPECT_EQ(KezMain::amountOfBatteriesInDrawer, 1);
    EXPECT_DOUBLE_EQ(BaseBrain::happiness, happy - 2);
    EXPECT_EQ(c->tileFor("Battery01")->getCount(), 1);  // rebuilt from the list

    // Battery01 is still the previous item, so another kind is refused and the list keeps its two
    // entries.
    dropOnDrawer(c, "Battery03");
    EXPECT_EQ(message(), text("chargerSameTypePlease"));
    EXPECT_EQ(batteries().size(), 2u);
    // After the drawer shut and opened again any fitting kind goes in.
    KezMain::previousDragItem = "";
    dropOnDrawer(c, "Battery03");
    EXPECT_EQ(batteries(), (kez::RefList{"Battery01"}));
    // Clearing the previous item does not restart this count: the second accepted battery makes it
    // 2.
    EXPECT_EQ(KezMain::amountOfBatteriesInDrawer, 2);
}

TEST_F(ChargerTest, RefusedDropsLeaveEverythingAsItWas) {
    struct Case {
        const char* ref;
        bool full;
        const char* key;
    };
    for (const Case& k : {Case{"Battery07", false, "chargerBatteryDoesntFit"},
                          Case{"Battery02", true, "chargerDrawerIsFull"}}) {
        SCOPED_TRACE(k.ref);
        // assign replaces the whole list, so each case starts with exactly one battery whatever
        // the case before left.
        batteries().assign({k.ref});
        KezMain::compartmentFull = k.full;
        auto c = open();
        openDrawer(c);
        dropOnDrawer(c, k.ref);
        EXPECT_EQ(message(), text(k.key));
        EXPECT_EQ(batteries().size(), 1u);
        EXPECT_EQ(Kezmind::currentCharge, 20000);
        // Still 0, so a refusal has to come before the corrosion step and not just before the
        // charging.
        EXPECT_DOUBLE_EQ(Kezmind::drawerCorrosion, 0);
        EXPECT_TRUE(c->tileFor(k.ref)->getChildByName("dragItemB")->visible());
        c->closeThis(nullptr);
    }
}

TEST_F(ChargerTest, ARechargeableBatteryClosesTheChargerOnceTheDrawerShuts) {
    // With this caddy Battery07 is accepted, while the refusal test, which leaves the caddy as the
    // new record has it, sees the same battery turned away.
    Kezmind::currentBatteryCaddy = "Drawer001";
    own({"Battery07"});
    auto c = open();
    openDrawer(c);
    Kezmind::drawerCorrosion = 0;
    dropOnDrawer(c, "Battery07");
    EXPECT_EQ(Kezmind::currentCharge, 38981);  // 19000 at 99.9 % on top of 20000
    EXPECT_TRUE(Kezmind::usingRechargableBattery);
    EXPECT_EQ(Kezmind::currentRechargeableBAttery, "Battery07");
    EXPECT_EQ(Kezmind::chargesLeft, 45);
    EXPECT_EQ(Kezmind::originalBatteryCharges, 45);
    EXPECT_DOUBLE_EQ(Kezmind::diminishing, 150);
    // The mode is already off after the drop, so the call below must leave the charger closed
    // without relying on that flag.
    EXPECT_FALSE(KezMain::chargingMode);
    c->closeAfterInitialRecharge();  // the pet's drawer has shut
    EXPECT_EQ(toggles->n, 1);
    EXPECT_TRUE(c->isClosed());
    EXPECT_FALSE(c->parent());
}

TEST_F(ChargerTest, RechargeSpendsOneChargeATapUntilExpired) {
    Kezmind::currentBatteryCaddy = "Drawer001";
    Kezmind::usingRechargableBattery = true;
    Kezmind::currentRechargeableBAttery = "Battery07";
    Kezmind::originalBatteryCharges = 45;
    Kezmind::chargesLeft = 2;
    Kezmind::diminishing = 150;
    auto c = open();
    EXPECT_EQ(message(), text("chargerRechargeWarning"));
    EXPECT_FALSE(KezMain::firstTimeRecharge);
    EXPECT_TRUE(c->rechargeWired());
    EXPECT_FALSE(c->rechargeButton()->visible());
    const double bx = 20 + 315 + 50, by = 20 + 435 + 45;
    // The button is hidden, yet a tap at its place, (385, 500), must still be answered: with the
    // cable not attached it brings a message and spends no charge.
    h.tap(bx, by);
    EXPECT_EQ(message(), text("chargerWaitForCable"));
    EXPECT_EQ(Kezmind::chargesLeft, 2);

    // These three lines stand in for the pet's cable: the flag lets a tap recharge, and the button
    // and its readout are brought up to date by hand.
    Kezmind::readyToRecharge = true;  // the cable attached
    c->rechargeButton()->setVisible(true);
    c->updateChargeReadout();
    auto readout = c->rechargeButton()->getChildByNameAs<display::TextField>("remainingCharges");
    Kezmind::currentCharge = 1000;
    h.tap(bx, by);
    EXPECT_EQ(Kezmind::chargesLeft, 1);
    // 150 x (45 - 1) off the default charge before the corrosion scaling.
    EXPECT_EQ(Kezmind::currentCharge, 1000 + (19000 - 150 * 44));
    EXPECT_EQ(readout->text(), plain("1" + AllGameText::textOrEmpty("chargerChargeRemaining")));
    EXPECT_TRUE(KezMain::chargingMode);
    h.tap(bx, by);
    EXPECT_EQ(Kezmind::chargesLeft, 0);
    // The singular text is for exactly 1; 0 takes the plural one.
    EXPECT_EQ(readout->text(), plain("0" + AllGameText::textOrEmpty("chargerChargesRemaining")));
    // Reaching 0 does not retire the button. It takes one more tap, with nothing left to spend, to
    // bring the expiry message, hide the button and unhook its listener.
    h.tap(bx, by);
    EXPECT_EQ(message(), text("chargerRechargeableBatteryExpired"));
    EXPECT_FALSE(c->rechargeButton()->visible());
    EXPECT_FALSE(c->rechargeWired());
}

TEST_F(ChargerTest, OpeningChecksTheRechargeableBatteryInUse) {
    struct Case {
        const char* caddy;
        int chargesLeft;
        const char* key;
        bool stillInUse;
    };
    // A spent battery stays marked as in use, whereas one made redundant by another drawer is
    // released even with 5 charges left. In both cases recharging is not wired up.
    for (const Case& k :
         {Case{"Drawer001", 0, "chargerNoMoreCharges", true},
          Case{"Drawer002", 5, "chargerRechargeBatterRedundantDueToDrawerUpgrade", false}}) {
        SCOPED_TRACE(k.key);
        Kezmind::currentBatteryCaddy = k.caddy;
        Kezmind::usingRechargableBattery = true;
        Kezmind::currentRechargeableBAttery = "Battery07";
        Kezmind::chargesLeft = k.chargesLeft;
        auto c = open();
        EXPECT_EQ(message(), text(k.key));
        EXPECT_FALSE(c->rechargeWired());
        EXPECT_FALSE(c->rechargeButton()->visible());
        EXPECT_EQ(Kezmind::usingRechargableBattery, k.stillInUse);
        c->closeThis(nullptr);
    }
}

TEST_F(ChargerTest, ADropOnADeadPetClosesTheCharger) {
    own({"Battery01"});
    auto c = open();
    Kezmind::hasCharge = false;
    // With a living pet and a shut drawer this same point gives the missed-drawer message, so the
    // check for a dead pet has to come first.
    dragTo(c, "Battery01", 240, 400);
    EXPECT_EQ(message(), text("chargerAlreadyDead"));
    EXPECT_FALSE(KezMain::chargingMode);
    EXPECT_EQ(toggles->n, 1);
    EXPECT_TRUE(c->isClosed());
    EXPECT_EQ(batteries().size(), 1u);
}

TEST_F(ChargerTest, ClosingAndLateCallsFromThePet) {
    auto c = open();
    h.tap(20 + 390 + 25, 20 + 103 + 30);  // CLOSE
    EXPECT_EQ(toggles->n, 1);
    EXPECT_FALSE(KezMain::chargingMode);
    EXPECT_FALSE(c->parent());
    // The pet's clip calls in after the close: nothing changes.
    c->updateChargeReadout();
    c->closeAfterInitialRecharge();
    c->removeRCListener();
    c->closeThis(nullptr);
    EXPECT_FALSE(KezMain::chargingMode);
    // A repeated close must not send a second toggle, since the count would then reach 2.
    EXPECT_EQ(toggles->n, 1);

    auto d = open();
    // The game screen clears its holder through its held-menu close.
    auto held = std::dynamic_pointer_cast<GameScreen::HeldMenu>(d);
    ASSERT_TRUE(held);
    held->closeThis(nullptr);
    // Unlike the CLOSE button, this way of closing sends no toggle: the 1 is still from the first
    // charger, though the mode is cleared and the holder emptied.
    EXPECT_EQ(toggles->n, 1);
    EXPECT_FALSE(KezMain::chargingMode);
    EXPECT_EQ(igm->numChildren(), 0);
}

}  // namespace
