/*
 * Plays the jobs of the service bay by taps and drags, and checks what they do to the pet's wear,
 * the kits owned and, for the single jobs, the wallet. The fixture starts a new game and opens the
 * bay; a test that needs wear or kits leaves, changes the static game state during a return, and
 * comes back in. The single jobs then follow one path: open the job, do the gesture, compare the
 * values, and find the way back to the menu open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "controllers/WalletController.h"
#include "display/DisplayObjectContainer.h"
#include "display/MovieClip.h"
#include "playthrough/StoreRoad.h"
#include "playthrough/WorkshopRoad.h"
#include "reuse/DataBitCoinBonus.h"
#include "reuse/StdInvisBtn.h"
#include "support/PlayThrough.h"

namespace {

// The tests share this road into the bay and the helpers that read kits, badge and coins. The game
// state they change lives in statics of Kezmind and KezMain, not in the fixture.
class ServiceBayPlay : public ::testing::Test {
protected:
    testsupport::PlayThrough play;

    void SetUp() override {
        // A fatal failure here or inside openBay keeps the test body from running, so a test can
        // count on standing on the bay menu.
        ASSERT_TRUE(play.playNewGame());
        openBay();
    }
    // A returning player whose pet wears and who owns some kits, back on the bay menu.
    void comeBackWith(const std::function<void()>& change) {
        // Needs the workshop open, as SetUp leaves it. The change runs as part of the return, and
        // openBay then walks in again from the game screen.
        ASSERT_TRUE(play.tapOn("workshop.closeBtn"));
        ASSERT_TRUE(play.returnWith(change));
        openBay();
    }
    static void ownKits(const char* reference, int n) {
        // The inventory holds one entry per kit, so three kits are three equal strings, which
        // kits() counts. This adds to what is already owned and does not replace it.
        for (int i = 0; i < n; ++i) KezMain::consumableInventory[1]->push_back(reference);
    }
    static int kits(const char* reference) {
        const auto& k = *KezMain::consumableInventory[1];
        return static_cast<int>(std::count(k.begin(), k.end(), reference));
    }
    std::string badge1() { return play.textOf("serviceBay.cornerCount1.howMany"); }
    // The bonus: paid into the wallet with the coins shown over everything.
    bool coinsShown() {
        // Only direct children of the stage are looked at, and the coins are known by their type,
        // since they are not searched for by name.
        for (const auto& c : play.harness().stage().children())
            if (std::dynamic_pointer_cast<DataBitCoinBonus>(c)) return true;
        return false;
    }
    ::testing::AssertionResult backToMenu() {
        // The tap can land and still be answered with a refusal, so success is judged by the Fan
        // button of the menu turning up shortly after.
        auto r = play.tapOn("serviceBay.backBtn");
        if (!r) return r;
        return play.waitFor("serviceBay.serviceBtns.Fan", 5);
    }

    void openBay() {
        // Starts on the game screen. Help is closed after each of the two page changes before the
        // next step, and the bay counts as open once its holder is found.
        ASSERT_TRUE(play.tapOn("gameScreen.holderBTNs.workshopBTN"));
        ASSERT_TRUE(play.closeHelp());
        ASSERT_TRUE(play.waitTappable("homePage.ServicePage"));
        ASSERT_TRUE(play.tapOn("homePage.ServicePage"));
        ASSERT_TRUE(play.closeHelp());
        ASSERT_TRUE(play.waitFor("serviceBayHolder"));
    }
};

bool overlap(const display::Rectangle& a, const display::Rectangle& b) {
    // The comparisons are strict, so rectangles that only touch do not overlap: one from y 0 with
    // height 50 and one starting at y 50 give 50 < 50, which is false.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST_F(ServiceBayPlay, TheMenuLiesBelowThePageHeaderAndEveryButtonTakesTheTap) {
    play.shot("serviceBay1Menu");
    auto panel = play.boundsOf("serviceBay.panel");
    ASSERT_TRUE(panel);
    for (const char* above : {"homeBtn", "servicePageHeaderTF", "workshopMenuBtnHomeTF"}) {
        auto b = play.boundsOf(above);
        ASSERT_TRUE(b) << above;
        EXPECT_FALSE(overlap(*panel, *b)) << "the bay is drawn over " << above;
    }
    for (const char* b : {"serviceBtns.Fan", "serviceBtns.HDD", "serviceBtns.CPU",
                          "serviceBtns.Board", "serviceBtns.Drawer", "Service", "Overhaul"}) {
        // The buttons are only asked whether they would take a tap. Really tapping one could leave
        // the menu before the next is tried.
        SCOPED_TRACE(b);
        EXPECT_TRUE(play.waitTappable(std::string("serviceBay.") + b, 5));
    }
    EXPECT_TRUE(play.waitTappable("homeBtn", 5));
}

TEST_F(ServiceBayPlay, FanDustingSlidesTheCoverSpraysAndPaysTheBonus) {
    comeBackWith([] {
        Kezmind::dustBuildup = 50;
        ownKits("Repairkit001", 2);
    });
    // Read after the return, so that the bonus is measured from what the wallet holds just before
    // the job.
    const double balance = KezMain::currentDataBits;
    ASSERT_TRUE(play.tapOn("serviceBay.serviceBtns.Fan"));
    ASSERT_TRUE(play.waitFor("serviceBay.asset.cover"));
    EXPECT_EQ(badge1(), "2");
    play.shot("serviceBay2Fan");
    // Slide the cover to the right: the can comes out, and the player is held.
    auto cover = play.boundsOf("serviceBay.asset.cover");
    ASSERT_TRUE(cover);
    // The drag starts at the middle of the cover as it is drawn now and goes 160 to the right; the
    // can is expected to be tappable only after that.
    ASSERT_TRUE(play.dragFrom("serviceBay.asset.cover", cover->x + cover->width / 2,
                              cover->y + cover->height / 2, 160, 0));
    ASSERT_TRUE(play.waitTappable("serviceBay.asset.sprayCan.can", 40));
    play.shot("serviceBay3FanOpen");
    // HOME and CLOSE are held while the cover is open.
    for (const char* way : {"homeBtn", "workshop.closeBtn", "gameScreen.holderBTNs.storeBTN"}) {
        play.tapOver(way);
        // The whole list is compared, so exactly one message must be up. It is dismissed in each
        // round, or the next comparison would find the old one too.
        EXPECT_EQ(play.messages(),
                  std::vector<std::string>{"You should close the fan cover fully before leaving."})
            << way;
        ASSERT_TRUE(play.dismissMessage());
    }
    // The cover still being there shows that none of the three ways out was taken behind its
    // message.
    ASSERT_TRUE(play.shown("serviceBay.asset.cover"));
    ASSERT_TRUE(play.tapOn("serviceBay.asset.sprayCan.can"));
    // One tap on the can does the whole job: dust goes from 50 to 0, one of the two kits is spent,
    // and 150 is paid.
    EXPECT_EQ(Kezmind::dustBuildup, 0);
    EXPECT_EQ(kits("Repairkit001"), 1);
    EXPECT_EQ(badge1(), "1");
    EXPECT_DOUBLE_EQ(KezMain::currentDataBits, balance + 150);
    EXPECT_TRUE(coinsShown());
    play.shot("serviceBay4FanSprayed");
    // Shut again, and the way back is open.
    cover = play.boundsOf("serviceBay.asset.cover");
    // The cover was measured again because it has moved. The drag back is 200, longer than the 160
    // that opened it, so the gesture reaches past the starting place.
    ASSERT_TRUE(play.dragFrom("serviceBay.asset.cover", cover->x + cover->width / 2,
                              cover->y + cover->height / 2, -200, 0));
    EXPECT_TRUE(backToMenu());
}

// Drags a part by a distance in the units of the screen it lies in, from a point of its own.
::testing::AssertionResult dragPart(testsupport::PlayThrough& play, const std::string& part,
                                    double localX, double localY, double dx, double dy) {
    // The starting point is given in the part's own coordinates and turned into stage coordinates,
    // so it stays on the part wherever that is drawn.
    auto from = play.toStage(part, localX, localY);
    auto parent = play.find(part);
    if (!from || !parent || !parent->parentRaw())
        return ::testing::AssertionFailure() << "no " << part;
    const auto* holder = parent->parentRaw();
    // Subtracting the two converted points cancels the parent's position and keeps its scale. With
    // a parent at (100, 50) drawn at double size, a dx of 50 gives 200 - 100, a drag of 100 on the
    // stage.
    const auto a = holder->localToGlobal({0, 0}), b = holder->localToGlobal({dx, dy});
    return play.dragFrom(part, from->x, from->y, b.x - a.x, b.y - a.y);
}

TEST_F(ServiceBayPlay, CpuPasteOpensThePanelPopsTheLatchesSpreadsAndPaysTheBonus) {
    comeBackWith([] {
        Kezmind::thermalPasteQuality = 40;
        ownKits("Repairkit002", 1);
    });
    const double balance = KezMain::currentDataBits;
    ASSERT_TRUE(play.tapOn("serviceBay.serviceBtns.CPU"));
    ASSERT_TRUE(play.waitTappable("serviceBay.asset.openCoreAccess"));
    play.shot("serviceBay5Cpu");
    ASSERT_TRUE(play.tapOn("serviceBay.asset.openCoreAccess"));
    play.frames(20);  // the panel swings open
    // Both latches are undone before the cooling stack is dragged; the applicator is reached only
    // once the stack is out of the way.
    ASSERT_TRUE(play.tapOn("serviceBay.asset.topLatch"));
    ASSERT_TRUE(play.tapOn("serviceBay.asset.bottomLatch"));
    play.frames(10);
    // The cooling stack slides off the chip, and the heat sink shows its old paste.
    ASSERT_TRUE(dragPart(play, "serviceBay.asset.cooling", 55, 110, 50, 0));
    ASSERT_TRUE(play.waitTappable("serviceBay.asset.heatSinkMaintenance.hSinkAnim.applicator"));
    play.shot("serviceBay6CpuOpen");
    ASSERT_TRUE(
        dragPart(play, "serviceBay.asset.heatSinkMaintenance.hSinkAnim.applicator", 40, 9, 0, 320));
    // This value counts quality, not wear, so the repair raises it from 40 to 100 where the other
    // jobs bring theirs down to 0.
    EXPECT_EQ(Kezmind::thermalPasteQuality, 100);
    EXPECT_EQ(kits("Repairkit002"), 0);
    EXPECT_EQ(badge1(), "0");
    EXPECT_DOUBLE_EQ(KezMain::currentDataBits, balance + 150);
    EXPECT_TRUE(coinsShown());
    play.frames(20);
    play.shot("serviceBay7CpuSpread");
    // Leaving now is refused until the stack is back together and the panel shut.
    play.tapOver("homeBtn");
    EXPECT_EQ(play.messages().size(), 1u);
    ASSERT_TRUE(play.dismissMessage());
    // The way out undoes the way in, in order: stack back, latches, then the panel. The drag back
    // is 60 against 50 out, and the empty message list below shows that nothing was refused.
    ASSERT_TRUE(dragPart(play, "serviceBay.asset.cooling", 55, 110, -60, 0));
    ASSERT_TRUE(play.tapOn("serviceBay.asset.topLatch"));
    ASSERT_TRUE(play.tapOn("serviceBay.asset.bottomLatch"));
    ASSERT_TRUE(play.tapOn("serviceBay.asset.closeCoreAccess"));
    EXPECT_TRUE(play.messages().empty());
    play.frames(20);
    EXPECT_TRUE(backToMenu());
}

TEST_F(ServiceBayPlay, BoardReflowSpendsAKitPerTenJointsAndPaysTheBonus) {
    comeBackWith([] {
        Kezmind::dryJoints = 25;
        ownKits("Repairkit003", 3);
    });
    const double balance = KezMain::currentDataBits;
    ASSERT_TRUE(play.tapOn("serviceBay.serviceBtns.Board"));
    ASSERT_TRUE(play.waitTappable("serviceBay.asset.reflowBtn"));
    EXPECT_EQ(badge1(), "3");
    play.shot("serviceBay8Board");
    ASSERT_TRUE(play.tapOn("serviceBay.asset.reflowBtn"));
    EXPECT_EQ(Kezmind::dryJoints, 0);
    // 25 joints at ten to a kit spend two of the three kits, and the remaining five joints are
    // cleared without a third. The bonus is still a single 150.
    EXPECT_EQ(kits("Repairkit003"), 1);
    EXPECT_EQ(badge1(), "1");
    EXPECT_DOUBLE_EQ(KezMain::currentDataBits, balance + 150);
    EXPECT_TRUE(coinsShown());
    play.frames(10);
    play.shot("serviceBay9BoardReflow");
    // Held while the board cools.
    ASSERT_TRUE(play.tapOn("serviceBay.backBtn"));
    // The back button takes the tap but answers with a message. After the 90 frames below the same
    // button leads to the menu.
    EXPECT_EQ(play.messages().size(), 1u);
    ASSERT_TRUE(play.dismissMessage());
    play.frames(90);
    EXPECT_TRUE(backToMenu());
}

TEST_F(ServiceBayPlay, DrawerWipeUpTheCellDrawerClearsTheCorrosionAndPaysTheBonus) {
    comeBackWith([] {
        Kezmind::drawerCorrosion = 50;
        ownKits("Repairkit008", 1);
    });
    const double balance = KezMain::currentDataBits;
    ASSERT_TRUE(play.tapOn("serviceBay.serviceBtns.Drawer"));
    ASSERT_TRUE(play.waitFor("serviceBay.drawer.wipe"));
    play.shot("serviceBay10Drawer");
    // The drag goes upwards, hence the negative distance. This one wipe clears all the corrosion
    // and uses up the only kit.
    ASSERT_TRUE(dragPart(play, "serviceBay.drawer.wipe", 90, 14, 0, -400));
    EXPECT_EQ(Kezmind::drawerCorrosion, 0);
    EXPECT_EQ(kits("Repairkit008"), 0);
    EXPECT_EQ(badge1(), "0");
    EXPECT_DOUBLE_EQ(KezMain::currentDataBits, balance + 150);
    EXPECT_TRUE(coinsShown());
    play.shot("serviceBay11DrawerWiped");
    play.frames(40);  // the wipe slides back down
    EXPECT_TRUE(backToMenu());
}

TEST_F(ServiceBayPlay, FullServiceSpendsAServiceKitAndThenRefusesWithoutOne) {
    comeBackWith([] {
        Kezmind::dustBuildup = 60;
        Kezmind::dryJoints = 30;
        ownKits("Repairkit007", 1);
    });
    // On the menu this badge counts the full service kits; on a job's own page it counts the kits
    // of that job.
    EXPECT_EQ(badge1(), "1");
    ASSERT_TRUE(play.tapOn("serviceBay.Service"));
    EXPECT_EQ(Kezmind::dustBuildup, 0);
    EXPECT_EQ(Kezmind::dryJoints, 0);
    EXPECT_EQ(badge1(), "0");
    // No message may be up after the paid service, so the single one found after the second tap
    // comes from the missing kit.
    EXPECT_TRUE(play.messages().empty());
    ASSERT_TRUE(play.tapOn("serviceBay.Service"));
    ASSERT_EQ(play.messages().size(), 1u);
    EXPECT_NE(play.messages()[0].find("service kit"), std::string::npos);
    ASSERT_TRUE(play.dismissMessage());
    // The overhaul answers the tap and does nothing; the drive monitor needs a drive.
    ASSERT_TRUE(play.tapOn("serviceBay.Overhaul"));
    EXPECT_TRUE(play.messages().empty());
    ASSERT_TRUE(play.tapOn("serviceBay.serviceBtns.HDD"));
    ASSERT_EQ(play.messages().size(), 1u);
    EXPECT_NE(play.messages()[0].find("Hard drive"), std::string::npos);
    ASSERT_TRUE(play.dismissMessage());
    // With the message gone the menu still takes taps, so the refused drive monitor has not
    // replaced it.
    EXPECT_TRUE(play.waitTappable("serviceBay.serviceBtns.Fan", 5));
}

TEST_F(ServiceBayPlay, DriveMonitorCleansDefragsAndClearsTheRegistryOfAFittedDrive) {
    // The steps of comeBackWith are written out here without reopening the bay, because the store
    // and the fitting of the drive come first.
    ASSERT_TRUE(play.tapOn("workshop.closeBtn"));
    ASSERT_TRUE(play.returnWith([] {
        // Pays for the drive and the three kits bought below.
        WalletController::updateDataBits(10000, true, true);
        Kezmind::tempFiles = 60;
        Kezmind::fragmentation = 50;
        Kezmind::undeletedRegEntries = 12;
    }));
    ASSERT_TRUE(playroad::openStore(play));
    ASSERT_TRUE(playroad::buy(play, "UpgradesPage", "STORAGE", "Hdd001"));
    ASSERT_TRUE(playroad::buy(play, "RepairKitsPage", "MAINTENANCE", "Repairkit004"));
    ASSERT_TRUE(playroad::buy(play, "RepairKitsPage", "MAINTENANCE", "Repairkit005"));
    ASSERT_TRUE(playroad::buy(play, "RepairKitsPage", "MAINTENANCE", "Repairkit006"));
    ASSERT_TRUE(playroad::closeStore(play));
    ASSERT_TRUE(playroad::fitDrive(play, "Hdd001"));
    ASSERT_TRUE(playroad::openWorkshopPage(play, "ServicePage"));
    ASSERT_TRUE(play.waitTappable("serviceBay.serviceBtns.HDD"));
    ASSERT_TRUE(play.tapOn("serviceBay.serviceBtns.HDD"));
    ASSERT_TRUE(play.waitFor("serviceBay.asset.hddScreens"));
    // The same button answers with a message when no drive is fitted; here the fitted one lets the
    // monitor open.
    EXPECT_TRUE(play.messages().empty());
    play.shot("serviceBay12Drive");
    // Taken after the shopping. Each job adds 65, so the wallet should stand 195 higher after the
    // third.
    double balance = KezMain::currentDataBits;
    // Each job on its tab: temporary files, fragmentation, registry; each above its threshold.
    struct Job {
        const char* tab;
        kez::Number* value;
    };
    // The registry job carries no pointer, so the loop skips its value check and the count of
    // entries is checked after the loop.
    for (const Job& job : {Job{"clean", &Kezmind::tempFiles},
                           Job{"defrag", &Kezmind::fragmentation}, Job{"registry", nullptr}}) {
        SCOPED_TRACE(job.tab);
        ASSERT_TRUE(play.tapOn(std::string("serviceBay.asset.hddScreens.") + job.tab));
        auto screens = play.findAs<display::MovieClip>("serviceBay.asset.hddScreens");
        EXPECT_EQ(screens->currentLabel(), job.tab);
        // The run button of the shown job: the one drawn on the monitor.
        std::shared_ptr<display::DisplayObject> run;
        for (int i = 0; i < screens->numChildren(); ++i) {
            auto c = screens->getChildAt(i);
            auto b = c->stageBounds();
            // The run buttons have no name, so they are told by type, by lying at a positive x,
            // and by a tap at their middle landing on them and not on something above. If several
            // match, the last one is used.
            if (c->name().empty() && std::dynamic_pointer_cast<StdInvisBtn>(c) && b && b->x > 0 &&
                play.lands(b->x + b->width / 2, b->y + b->height / 2, *c))
                run = c;
        }
        ASSERT_TRUE(run);
        ASSERT_TRUE(play.tapOnObject(run));
        EXPECT_TRUE(play.messages().empty());
        balance += 65;
        EXPECT_DOUBLE_EQ(KezMain::currentDataBits, balance);
        if (job.value) {
            EXPECT_EQ(*job.value, 0);
        }
        play.shot(std::string("serviceBay13Drive_") + job.tab);
    }
    EXPECT_EQ(Kezmind::undeletedRegEntries, 0);
    // A count cannot be negative, so a sum of 0 means that none of the three kits is left.
    EXPECT_EQ(kits("Repairkit004") + kits("Repairkit005") + kits("Repairkit006"), 0);
    EXPECT_TRUE(backToMenu());
}

}  // namespace
