// The service bay menu in a stand-in service page that counts the kits into the screen's
// badges as the real page does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "AllGameText.h"
#include "IGM/workshop/ServicePage.h"
#include "IGM/workshop/Workshop.h"
#include "IGM/workshop/serviceBay/ServiceBay.h"
#include "IGM/workshop/serviceBay/ServiceBayBoard.h"
#include "IGM/workshop/serviceBay/ServiceBayCPU.h"
#include "IGM/workshop/serviceBay/ServiceBayDrawer.h"
#include "IGM/workshop/serviceBay/ServiceBayFan.h"
#include "IGM/workshop/serviceBay/ServiceBayHDD.h"
#include "IGM/workshop/serviceBay/ServiceBayPage.h"
#include "ItemsForCompiler.h"
#include "KezMain.h"
#include "MessageBox.h"
#include "Miv.h"
#include "controllers/ArrayController.h"
#include "controllers/Kezmind.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "headless/FakeServices.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"
#include "reuse/DataBitCoinBonus.h"
#include "support/WorkshopPageTest.h"

namespace {

using display::TextField;

// Takes the place of the service page for the screens under test. It is a Sprite so it can sit on
// the stage with the screen beneath it, and it carries out the ServiceBayPage calls by recording
// them: going back, being refused or choosing an activity changes a counter or a list here and
// switches no screen, so a test can check each request and carry on with the same screen.
class StandInPage : public display::Sprite, public ServiceBayPage {
public:
    // The parent that make() puts each screen under.
    std::shared_ptr<display::Sprite> holder;
    // The screen whose badges refreshCount() writes to. It is dereferenced there without a check,
    // so make() assigns it before the caller runs the screen's setup.
    std::shared_ptr<ServiceBayScreen> screen;
    // Counts the requests to refresh the stats window. Opening the menu accounts for one, and a
    // full service adds a second.
    int statsRefreshes = 0;
    std::vector<std::string> navigated;

    void refreshSysStatsWindowOnService() override { ++statsRefreshes; }
    // Counts the entries of consumableInventory[1] equal to the reference, keeps the number in
    // count1, count2 or count3 and shows it on the matching badge. With Repairkit009,
    // Repairkit007, Repairkit007 in the list, a request for Repairkit007 gives 2. A badge number
    // other than 1 or 2 is handled as the third.
    void refreshCount(int badge, const std::string& reference) override {
        const auto& kits = *KezMain::consumableInventory[1];
        const int n = static_cast<int>(std::count(kits.begin(), kits.end(), reference));
        (badge == 1 ? count1 : badge == 2 ? count2 : count3) = n;
        auto b = badge == 1   ? screen->cornerCount1
                 : badge == 2 ? screen->cornerCount2
                              : screen->cornerCount3;
        // A badge without a howMany field keeps its look and still has its count stored, but the
        // badge itself has to exist by now.
        if (auto tf = b->getChildByNameAs<TextField>("howMany")) tf->setText(std::to_string(n));
    }
    // Keeps the names of the clicked targets in click order, so a test can compare the whole
    // sequence at once. A click whose target is no display object is recorded as an empty name.
    void navigateServiceBay(display::MouseEvent& click) override {
        auto target = click.targetAs<display::DisplayObject>();
        navigated.push_back(target ? target->name() : "");
    }
    // A back request that got through is counted here, and one turned down while the player is
    // held goes to leaveRefusals, so the two counters together tell how a screen answered its back
    // control.
    void gotoServiceMenu(display::MouseEvent*) override { ++backToMenu; }
    void preventFromLeaving(display::MouseEvent*) override { ++leaveRefusals; }
    int backToMenu = 0;
    int leaveRefusals = 0;
};

class ServiceBayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // KezMain and Kezmind keep their values in statics, which outlive the fixture object that
        // gtest creates for each test. Resetting them and installing newly built inventories stops
        // one test's kits and wear from reaching the next.
        KezMain::resetRecordForTests();
        KezMain::helpStatus = "helpOff";
        Kezmind::resetStatics();
        auto built = ArrayController().setupStartingArrays();
        KezMain::consumableInventory = built.consumableInventory;
        KezMain::workshopInventory = built.workshopInventory;
        page = h.stage().addChild(std::make_shared<StandInPage>());
        page->setX(PAGE_X);
        page->setY(PAGE_Y);
        page->holder = page->addChild(std::make_shared<display::Sprite>());
    }
    // Builds the clip by its library name, casts it to the wanted screen class and puts it on the
    // page. The caller still has to run setupMenu() or preSetup(), and that must come after this,
    // because the setup asks the page for counts and the page writes them through its screen
    // pointer. The check is an EXPECT because gtest's fatal assertions work only in functions that
    // return void.
    template <class Screen>
    std::shared_ptr<Screen> make(const std::string& name) {
        auto screen = std::dynamic_pointer_cast<Screen>(
            ItemsForCompiler::createClip(ItemsForCompiler::WORKSHOP + "serviceBay." + name));
        EXPECT_TRUE(screen) << name;
        page->screen = screen;
        page->holder->addChild(screen);
        return screen;
    }
    std::shared_ptr<ServiceBay> openMenu() {
        auto menu = make<ServiceBay>("ServiceBay");
        menu->setupMenu();
        h.step();
        return menu;
    }
    std::shared_ptr<ServiceBayBoard> openBoard() {
        auto board = make<ServiceBayBoard>("ServiceBayBoard");
        board->setupMenu();
        h.step();
        return board;
    }
    // Takes a point in page coordinates and adds the page's place on the stage: the back control
    // at (303, 365) is tapped at (308, 615).
    void tapLocal(double x, double y) { h.tap(PAGE_X + x, PAGE_Y + y); }
    // Counts the coin bonuses that are direct children of the stage; each successful cast adds 1.
    // One that sits deeper in the tree is not counted.
    int coinAnimations() {
        int n = 0;
        for (int i = 0; i < h.stage().numChildren(); ++i)
            n += std::dynamic_pointer_cast<DataBitCoinBonus>(h.stage().getChildAt(i)) != nullptr;
        return n;
    }
    // Replaces the whole kit list with n copies of one reference, so kits of other kinds from an
    // earlier step are gone too. Zero leaves the list empty.
    void ownKits(const char* ref, int n) {
        KezMain::consumableInventory[1]->assign(static_cast<size_t>(n), ref);
    }
    // Finds the button's row from its place in the list. Rows are 50 px apart, so Service, at
    // index 5, is tapped at y 250 + 27 + 250 + 15 = 542, and x is 110 for each row. The name has
    // to be one of the seven, since an unlisted one gives index 7 and taps a row below Overhaul.
    void tapButton(const char* name) {
        static const std::vector<std::string> order = {"Fan",    "HDD",     "CPU",     "Board",
                                                       "Drawer", "Service", "Overhaul"};
        const auto i = std::find(order.begin(), order.end(), name) - order.begin();
        h.tap(PAGE_X + 13 + 92, PAGE_Y + 27 + 50 * i + 15);
    }
    // Returns the text of the topmost message box, or an empty string if there is none, and takes
    // every box off the stage. A test therefore reads a message once, and a later call reports
    // just what has opened since. Calling it also clears the stage of boxes before the next tap.
    std::string message() {
        std::string said;
        // Runs from the top down so that the topmost box supplies the text, and so that removing a
        // child shifts only indexes already visited.
        for (int i = h.stage().numChildren() - 1; i >= 0; --i)
            if (auto box = std::dynamic_pointer_cast<MessageBox>(h.stage().getChildAt(i))) {
                auto tf = box->getChildByNameAs<TextField>("messageText");
                if (said.empty() && tf) said = tf->text();
                h.stage().removeChild(box);
            }
        return said;
    }
    // Passes the game text through a TextField as HTML and reads it back, which gives it the same
    // plain form that message() reads from a box. Comparing with the raw string would fail on any
    // markup in it.
    static std::string text(const char* key) {
        auto tf = std::make_shared<TextField>();
        tf->setHtmlText(AllGameText::textOrEmpty(key));
        return tf->text();
    }
    static std::string badge(const std::shared_ptr<CornerOverlay>& b) {
        return b->getChildByNameAs<TextField>("howMany")->text();
    }
    // Sets each value to something a full service has to change: the six kinds of wear are above
    // 0, and the paste quality is 20, where a service brings it to 100.
    static void wear() {
        Kezmind::dustBuildup = 40;
        Kezmind::drawerCorrosion = 30;
        Kezmind::fragmentation = 50;
        Kezmind::undeletedRegEntries = 12;
        Kezmind::tempFiles = 60;
        Kezmind::thermalPasteQuality = 20;
        Kezmind::dryJoints = 20;
    }

    // The page stands off the stage's origin, so a position inside it needs this offset before it
    // can be tapped. The helpers add it, and direct calls to the harness have to add it
    // themselves.
    static constexpr double PAGE_X = 5;
    static constexpr double PAGE_Y = 250;
    // Members are destroyed in reverse order of declaration, so the page pointer is let go first
    // and the harness last.
    headless::StageHarness h;
    headless::TempPrefDir prefs;
    headless::FakeServices services;
    std::shared_ptr<StandInPage> page;
};

TEST_F(ServiceBayTest, SetupLabelsButtonsBadgesAndCounts) {
    // The mixed list shows that the counting goes by reference: badge 1 has to show the two
    // Repairkit007 and badge 2 the single Repairkit009.
    KezMain::consumableInventory[1]->assign({"Repairkit009", "Repairkit007", "Repairkit007"});
    auto menu = openMenu();
    const std::pair<const char*, const char*> labels[] = {
        {"serviceBayBtnFanTF", "FAN ACCESS"},
        {"serviceBayBtnHddTF", "HDD MONITOR"},
        {"serviceBayBtnCPUTF", "CPU ACCESS"},
        {"serviceBayBtnBoardTF", "BOARD ACCESS"},
        {"serviceBayBtnDrawerTF", "CELL DRAWER"},
        {"serviceBayBtnServiceTF", "RUN FULL SERVICE"},
        {"serviceBayBtnOverhaulTF", "IMPLEMENT OVERHAUL"}};
    for (const auto& [field, label] : labels)
        EXPECT_EQ(menu->getChildByNameAs<TextField>(field)->text(), label) << field;
    const std::shared_ptr<CornerOverlay> badges[] = {menu->cornerCount1, menu->cornerCount2,
                                                     menu->cornerCount3};
    // The third badge stands at 459 on the menu, while the drive screen puts its third at 350.
    const double xs[] = {228, 289, 459};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(badges[i]);
        EXPECT_EQ(badges[i]->name(), "cornerCount" + std::to_string(i + 1));
        EXPECT_DOUBLE_EQ(badges[i]->x(), xs[i]);
        EXPECT_DOUBLE_EQ(badges[i]->y(), 461);
        EXPECT_DOUBLE_EQ(badges[i]->scaleX(), 0.25);
        EXPECT_DOUBLE_EQ(badges[i]->scaleY(), 0.25);
        EXPECT_FALSE(badges[i]->mouseEnabled());
    }
    EXPECT_EQ(badge(menu->cornerCount1), "2");
    EXPECT_EQ(badge(menu->cornerCount2), "1");
    // The third badge gets no count on the menu and does not show.
    EXPECT_TRUE(menu->cornerCount1->visible());
    EXPECT_TRUE(menu->cornerCount2->visible());
    EXPECT_FALSE(menu->cornerCount3->visible());
    EXPECT_EQ(page->statsRefreshes, 1);
    EXPECT_FALSE(menu->getChildByName("serviceBtns")->mouseEnabled());

    // The five activity buttons go to the page by name; the group itself takes no taps.
    for (const char* name : {"Fan", "HDD", "CPU", "Board", "Drawer"}) tapButton(name);
    EXPECT_EQ(page->navigated, (std::vector<std::string>{"Fan", "HDD", "CPU", "Board", "Drawer"}));
}

TEST_F(ServiceBayTest, FullServiceSpendsAKitAndResetsTheWear) {
    // The Repairkit001 is there to show that the service takes a Repairkit007 out of the list and
    // leaves other kits alone, even one that comes first.
    KezMain::consumableInventory[1]->assign({"Repairkit001", "Repairkit007"});
    wear();
    Kezmind::currentHardDriveUsage = 70;
    const double balance = KezMain::currentDataBits;
    auto menu = openMenu();
    tapButton("Service");
    EXPECT_EQ(message(), "");
    EXPECT_EQ(Kezmind::dustBuildup, 0);
    EXPECT_EQ(Kezmind::drawerCorrosion, 0);
    EXPECT_EQ(Kezmind::fragmentation, 0);
    EXPECT_EQ(Kezmind::undeletedRegEntries, 0);
    EXPECT_EQ(Kezmind::tempFiles, 0);
    EXPECT_EQ(Kezmind::thermalPasteQuality, 100);
    EXPECT_EQ(Kezmind::dryJoints, 0);
    EXPECT_EQ(Kezmind::currentHardDriveUsage, 70);  // until the next stats recomputation
    EXPECT_EQ(*KezMain::consumableInventory[1], (kez::RefList{"Repairkit001"}));
    EXPECT_EQ(badge(menu->cornerCount1), "0");
    // One refresh came from opening the menu and the second from the service itself.
    EXPECT_EQ(page->statsRefreshes, 2);
    EXPECT_EQ(KezMain::currentDataBits, balance);  // no bonus

    // The wear is set again with no Repairkit007 left, so a refusal can be told from a service:
    // the dust has to stay at 40 and the other kit has to stay in the list.
    wear();
    tapButton("Service");
    EXPECT_EQ(message(), text("servicePageNoServiceKits"));
    EXPECT_EQ(Kezmind::dustBuildup, 40);
    EXPECT_EQ(*KezMain::consumableInventory[1], (kez::RefList{"Repairkit001"}));
}

// No wear is set here, so the pet has what the reset in SetUp() leaves. The service does not look
// at that first and goes from two kits to one, unlike the board's reflow, which refuses when there
// are no dry joints.
TEST_F(ServiceBayTest, AServiceOnAPetWithoutWearStillSpendsAKit) {
    KezMain::consumableInventory[1]->assign({"Repairkit007", "Repairkit007"});
    auto menu = openMenu();
    tapButton("Service");
    EXPECT_EQ(KezMain::consumableInventory[1]->size(), 1u);
    EXPECT_EQ(badge(menu->cornerCount1), "1");
}

// Taps the button without and with a Repairkit009. The wear is set beforehand so that any reset
// would show, and in both rounds the kit count, the dust, the messages and the navigation have to
// stay as they were.
TEST_F(ServiceBayTest, OverhaulDoesNothing) {
    for (bool owned : {false, true}) {
        *KezMain::consumableInventory[1] = (owned ? kez::RefList{"Repairkit009"} : kez::RefList{});
        wear();
        auto menu = openMenu();
        tapButton("Overhaul");
        EXPECT_EQ(message(), "");
        EXPECT_EQ(KezMain::consumableInventory[1]->size(), owned ? 1u : 0u);
        EXPECT_EQ(Kezmind::dustBuildup, 40);
        EXPECT_TRUE(page->navigated.empty());
        // Closing takes the menu off its parent, so the next round's menu is not laid over this
        // one.
        menu->closeThis();
        EXPECT_FALSE(menu->parent());
    }
}

// ---- Board reflow ----

constexpr double REFLOW_X = 13 + 12 + 75, REFLOW_Y = 22 + 258 + 22;

// Walks the reflow through the edges of its price and of its bonus. Each round opens a new board,
// because the diagram is drawn from the joint count at setup.
TEST_F(ServiceBayTest, ReflowSpendsAKitPerTenJointsAndPaysInsideTheBand) {
    struct Case {
        int joints, kitsOwned, kitsSpent;
        bool paid;
    };
    // The price is the joints divided by 10, rounded down: 29 joints take 2 of 3 kits, and 5
    // joints take none, so they are mended even with no kit owned. The bonus of 150 has both of
    // its edges here: 10 joints pay nothing and 11 pay, 74 pay and 75 do not.
    const Case cases[] = {{5, 0, 0, false}, {10, 1, 1, false}, {11, 1, 1, true},
                          {74, 8, 7, true}, {75, 7, 7, false}, {29, 3, 2, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.joints);
        ownKits("Repairkit003", k.kitsOwned);
        Kezmind::dryJoints = k.joints;
        const double balance = KezMain::currentDataBits;
        auto board = openBoard();
        // The diagram has a frame for each joint count, so its frame number equals the number of
        // joints.
        EXPECT_EQ(board->asset()->getChildByNameAs<display::MovieClip>("dryJoints")->currentFrame(),
                  k.joints);
        tapLocal(REFLOW_X, REFLOW_Y);
        EXPECT_EQ(message(), "");
        EXPECT_EQ(Kezmind::dryJoints, 0);
        EXPECT_EQ(static_cast<int>(KezMain::consumableInventory[1]->size()),
                  k.kitsOwned - k.kitsSpent);
        EXPECT_EQ(badge(board->cornerCount1), std::to_string(k.kitsOwned - k.kitsSpent));
        EXPECT_EQ(KezMain::currentDataBits, balance + (k.paid ? 150 : 0));
        EXPECT_EQ(coinAnimations() > 0, k.paid);
        // The wait also has to outlast the coin animation: the round with 74 joints pays, and the
        // round with 75 after it expects no coins on the stage.
        h.step(70);  // the reflow animation runs out
        EXPECT_FALSE(board->reflowInProgress);
        board->closeThis();
    }
}

TEST_F(ServiceBayTest, ReflowRefusalsChangeNothing) {
    auto board = openBoard();  // no dry joints
    // Movie clip frames are numbered from 1, so a board with 0 joints shows frame 1.
    EXPECT_EQ(board->asset()->getChildByNameAs<display::MovieClip>("dryJoints")->currentFrame(), 1);
    tapLocal(REFLOW_X, REFLOW_Y);
    EXPECT_EQ(message(), text("serviceBayNoDJs"));
    board->closeThis();

    ownKits("Repairkit003", 1);
    // 20 joints cost 2 kits and one is owned. A reflow is all or nothing: the joints stay at 20
    // and the single kit is kept.
    Kezmind::dryJoints = 20;
    board = openBoard();
    tapLocal(REFLOW_X, REFLOW_Y);
    // This message is put together from two texts with the number of kits needed, 20 / 10 = 2,
    // between them. text() takes a single key, so the same HTML step is done by hand here.
    auto tf = std::make_shared<TextField>();
    tf->setHtmlText(AllGameText::textOrEmpty("serviceBayNotEnuf1") + "2" +
                    AllGameText::textOrEmpty("serviceBayNotEnuf2"));
    EXPECT_EQ(message(), tf->text());
    EXPECT_EQ(Kezmind::dryJoints, 20);
    EXPECT_EQ(KezMain::consumableInventory[1]->size(), 1u);
    EXPECT_FALSE(board->reflowInProgress);
}

TEST_F(ServiceBayTest, TheReflowHoldsThePlayerUntilItsAnimationEnds) {
    // 15 joints cost one kit, so one of the two is left at the end. That also shows that the extra
    // click on the reflow button during the animation spent nothing.
    ownKits("Repairkit003", 2);
    Kezmind::dryJoints = 15;
    auto board = openBoard();
    EXPECT_EQ(page->preventFromLeavingMessage, text("servicePageFinishReflow"));
    ASSERT_TRUE(board->assetBlocker);
    EXPECT_FALSE(board->assetBlocker->visible());
    tapLocal(REFLOW_X, REFLOW_Y);
    EXPECT_EQ(message(), "");
    EXPECT_TRUE(board->reflowInProgress);
    EXPECT_TRUE(board->assetBlocker->visible());
    // The joints have left the pet's record by now, but the diagram goes on showing 15 until the
    // animation reaches the point where it is redrawn.
    EXPECT_EQ(board->asset()->getChildByNameAs<display::MovieClip>("dryJoints")->currentFrame(),
              15);
    // The blocker lies over the whole display here, so the controls under it are clicked
    // directly.
    auto click = [](const std::shared_ptr<display::DisplayObject>& o) {
        display::MouseEvent e(display::MouseEvent::CLICK, true);
        o->dispatchEvent(e);
    };
    // While the reflow runs, the back button reports a refusal to the page. The same control,
    // tapped after the animation, returns to the menu.
    click(board->backBtn);  // BACK TO SERVICE MENU
    EXPECT_EQ(page->leaveRefusals, 1);
    EXPECT_EQ(page->backToMenu, 0);
    click(board->assetBlocker);
    EXPECT_EQ(page->leaveRefusals, 2);
    click(board->asset()->getChildByName("reflowBtn"));  // the joints are already counted off
    EXPECT_EQ(message(), text("serviceBayNoDJs"));
    h.step(35);  // past the animation's 30th frame: the diagram is redrawn at 0
    EXPECT_EQ(board->asset()->getChildByNameAs<display::MovieClip>("dryJoints")->currentFrame(), 1);
    // Makes 65 frames in all, enough for the animation to end. The redraw came earlier, so the
    // diagram can already show 0 joints while the player is still held.
    h.step(30);
    EXPECT_FALSE(board->reflowInProgress);
    EXPECT_FALSE(board->assetBlocker->visible());
    tapLocal(228 + 75, 345 + 20);
    EXPECT_EQ(page->backToMenu, 1);
    EXPECT_EQ(KezMain::consumableInventory[1]->size(), 1u);
}

// ---- Drive maintenance ----

// Monitor-local points on the stage: the monitor sits at (50, 14) in the asset at (13, 14).
constexpr double MON_X = 13 + 50, MON_Y = 14 + 14;

// Runs each of the three jobs from nothing to do, from its threshold and from just above it. The
// kit goes in all three cases, but 65 is paid only above the threshold: temporary files at 50 pay
// nothing and at 55 they pay.
TEST_F(ServiceBayTest, DriveJobsSpendTheirKitAndPayAboveTheirThreshold) {
    struct Case {
        const char* tab;
        const char* kit;
        // Points at the value the job is meant to clear, so that the loop can set the starting
        // amount without knowing which job it is on.
        kez::Number* value;
        kez::Number atThreshold, above;
    };
    static kez::Number regEntries = 0;
    const Case cases[] = {{"clean", "Repairkit005", &Kezmind::tempFiles, 50, 55},
                          {"defrag", "Repairkit004", &Kezmind::fragmentation, 35, 40},
                          {"registry", "Repairkit006", &regEntries, 10, 11}};
    for (const Case& k : cases) {
        for (kez::Number start : {0.0, k.atThreshold, k.above}) {
            SCOPED_TRACE(std::string(k.tab) + " " + std::to_string(start));
            ownKits(k.kit, 1);
            *k.value = start;
            Kezmind::undeletedRegEntries = static_cast<kez::Int>(regEntries);
            const double balance = KezMain::currentDataBits;
            auto hdd = make<ServiceBayHDD>("ServiceBayHDD");
            hdd->setupMenu();
            h.step();
            // The tabs stand side by side at different x. The 23 and 18 added in the tap move the
            // point from a tab's corner to its inside.
            const double tabX = std::string(k.tab) == "clean"    ? -19
                                : std::string(k.tab) == "defrag" ? 33
                                                                 : 90;
            tapLocal(MON_X + tabX + 23, MON_Y + 275 + 18);
            EXPECT_EQ(hdd->hddScreens()->currentLabel(), k.tab);
            const double runY = std::string(k.tab) == "clean" ? 233 : 215;
            tapLocal(MON_X + 60, MON_Y + runY + 17);
            EXPECT_EQ(message(), "");
            // The other two values are 0 when a round starts, because each round leaves all three
            // at 0. A sum of 0 therefore means that this job cleared its own value.
            EXPECT_EQ(Kezmind::tempFiles + Kezmind::fragmentation + Kezmind::undeletedRegEntries,
                      0);
            EXPECT_TRUE(KezMain::consumableInventory[1]->empty());
            EXPECT_EQ(KezMain::currentDataBits, balance + (start == k.above ? 65 : 0));
            hdd->closeThis();
            // The job clears the count in Kezmind and not this copy. Without the reset, the last
            // registry amount would be copied back in by the next round.
            regEntries = 0;
        }
    }
}

TEST_F(ServiceBayTest, DriveScreenOpensOnTheCleanupViewAndRefusesWithoutKits) {
    // The numbers are chosen to give plain percentages: 100 of 400 used puts the used bar on frame
    // 25, 60 of 400 puts the temporary files on frame 15, and the text shows the 300 that are
    // free.
    KezMain::maxSpace = 400;
    Kezmind::currentHardDriveUsage = 100;
    Kezmind::tempFiles = 60;
    Kezmind::fragmentation = 50;
    auto hdd = make<ServiceBayHDD>("ServiceBayHDD");
    hdd->setupMenu();
    h.step();
    EXPECT_EQ(hdd->hddScreens()->currentLabel(), "clean");
    // The run button of the open view stands in its working place, and the other two are parked at
    // another x.
    EXPECT_DOUBLE_EQ(hdd->runCleanup->x(), ServiceBayHDD::RUN_X);
    EXPECT_DOUBLE_EQ(hdd->runDefrag->x(), ServiceBayHDD::PARKED_X);
    EXPECT_DOUBLE_EQ(hdd->runRegistry->x(), ServiceBayHDD::PARKED_X);
    auto part = [&](const char* name) { return hdd->hddScreens()->getChildByName(name); };
    EXPECT_EQ(std::dynamic_pointer_cast<display::MovieClip>(part("used"))->currentFrame(), 25);
    EXPECT_EQ(std::dynamic_pointer_cast<display::MovieClip>(part("temp"))->currentFrame(), 15);
    EXPECT_EQ(std::dynamic_pointer_cast<TextField>(part("textBox"))->text(), "300 / 400");
    const double xs[] = {228, 289, 350};
    const std::shared_ptr<CornerOverlay> badges[] = {hdd->cornerCount1, hdd->cornerCount2,
                                                     hdd->cornerCount3};
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(badges[i]->x(), xs[i]);

    // No Repairkit005 is owned, so the cleanup asks for one and leaves the temporary files at 60.
    // The defragmentation below is refused in the same way and keeps its 50.
    tapLocal(MON_X + 60, MON_Y + 233 + 17);
    EXPECT_EQ(message(), text("servicePageNeedSpaceSaver"));
    EXPECT_EQ(Kezmind::tempFiles, 60);
    tapLocal(MON_X + 33 + 23, MON_Y + 275 + 18);
    EXPECT_EQ(std::dynamic_pointer_cast<display::MovieClip>(part("defragGrid"))->currentFrame(), 5);
    tapLocal(MON_X + 60, MON_Y + 215 + 17);
    EXPECT_EQ(message(), text("servicePageNeedDefrag"));
    EXPECT_EQ(Kezmind::fragmentation, 50);
    tapLocal(228 + 75, 345 + 20);  // back at once
    EXPECT_EQ(page->backToMenu, 1);
}

// The defragmentation view shows no bad block on a drive with no fragmentation, and more bad
// blocks the more fragmented the drive is.
TEST_F(ServiceBayTest, TheDefragGridShowsBadBlocksOnlyForFragmentation) {
    KezMain::maxSpace = 400;
    // Starts below any possible count, so the first drive passes the comparison with 0 bad blocks.
    // The comparison with the previous count needs the fragmentation values above in rising order.
    int last = -1;
    for (double fragmentation : {0.0, 5.0, 19.0, 20.0, 50.0, 100.0}) {
        SCOPED_TRACE(fragmentation);
        Kezmind::fragmentation = fragmentation;
        auto hdd = make<ServiceBayHDD>("ServiceBayHDD");
        hdd->setupMenu();
        h.step();
        tapLocal(MON_X + 33 + 23, MON_Y + 275 + 18);  // the defragmentation tab
        auto grid = std::dynamic_pointer_cast<display::MovieClip>(
            hdd->hddScreens()->getChildByName("defragGrid"));
        ASSERT_TRUE(grid);
        int bad = 0;
        // A bad block is a child whose name starts with b and which is visible; rfind with
        // position 0 tests just the start of the name. Hidden blocks are left out of the count.
        for (int i = 0; i < grid->numChildren(); ++i)
            if (grid->getChildAt(i)->name().rfind("b", 0) == 0 && grid->getChildAt(i)->visible())
                ++bad;
        // Below 10 there must be no bad block, and from 20 on there must be some. The 19 in
        // between is held only to not falling below the count before it.
        if (fragmentation < 10) {
            EXPECT_EQ(bad, 0);
        }
        if (fragmentation >= 20) {
            EXPECT_GT(bad, 0);
        }
        EXPECT_GE(bad, last);
        last = bad;
        hdd->closeThis();
    }
}

TEST_F(ServiceBayTest, ACleanupRecomputesTheDriveUsageOfThePet) {
    // The page inside a workshop on a game screen with the pet, as in the game.
    KezMain::headNubCountPerType = ArrayController().setupStartingArrays().headNubCountPerType;
    KezMain::eyeColour = KezMain::eyeColours[0];
    KezMain::nubTypes = {3, 2, 1};
    auto screen = h.stage().addChild(std::make_shared<display::Sprite>());
    auto holderMIV = screen->addChild(std::make_shared<display::Sprite>());
    const double created = h.clock().nowMs() - 60 * 1000;
    KezMain::referenceTime = created;
    auto pet = holderMIV->addChild(std::make_shared<Miv>("Bolt", 1, 0, created, false));
    auto igm = screen->addChild(std::make_shared<display::Sprite>());
    igm->setName("holderIGM");
    auto workshop = igm->addChild(std::make_shared<display::Sprite>());
    auto pageHolder = workshop->addChild(std::make_shared<display::Sprite>());
    // The page moves from the stage into the workshop branch before any screen is made, so the
    // drive screen opens under the same game screen that holds the pet.
    h.stage().removeChild(page);
    pageHolder->addChild(page);
    h.step();
    // The drive is put into the workshop inventory and then chosen as the current one by the same
    // reference, before the stats are computed.
    KezMain::workshopInventory[2][0][2]->push_back("Hdd001");
    Kezmind::currentHdd = "Hdd001";
    Kezmind::tempFiles = 60;
    pet->Kez->updateSystemStats();
    EXPECT_DOUBLE_EQ(Kezmind::currentHardDriveUsage, 60);  // the temporary files alone
    ownKits("Repairkit005", 1);
    auto hdd = make<ServiceBayHDD>("ServiceBayHDD");
    hdd->setupMenu();
    h.step();
    // The click goes straight to the button, so its place on the stage plays no part.
    hdd->runCleanup->dispatchEvent(
        *std::make_shared<display::MouseEvent>(display::MouseEvent::CLICK, true));
    // The usage falls from 60 to 0 within the click, with no stats call from the test. In the full
    // service test, which has no pet on the stage, the usage stays at 70.
    EXPECT_DOUBLE_EQ(Kezmind::currentHardDriveUsage, 0);
    auto box = hdd->hddScreens()->getChildByNameAs<TextField>("textBox");
    EXPECT_EQ(box->text(), "190 / 190");  // the whole drive free again
}

// ---- Drawer corrosion wipe ----

// The drawer clip sits at (30, 80) in the screen; the wipe's handle is 90 px in.
constexpr double DRAWER_X = 30, DRAWER_Y = 80;

// Adds the drawer's opening and the wiping gesture. Like the fan and the CPU screens, the drawer
// is opened through preSetup(), where the menu, the board and the drive use setupMenu().
class ServiceBayDrawerTest : public ServiceBayTest {
protected:
    std::shared_ptr<ServiceBayDrawer> openDrawer() {
        auto d = make<ServiceBayDrawer>("ServiceBayDrawer");
        d->preSetup();
        h.step();
        return d;
    }
    // Grabs the wipe where it is and moves it to a y of the drawer, releasing it there.
    void wipeTo(const std::shared_ptr<ServiceBayDrawer>& d, double y) {
        // Both ends of the drag have the same x, and both add the 14 px from the wipe's top to the
        // grabbed point, so the wipe's own y ends at the wanted value. The start is read from the
        // wipe's present place, which lets a test wipe in stages.
        auto w = d->wipe();
        h.drag(PAGE_X + DRAWER_X + w->x() + 90, PAGE_Y + DRAWER_Y + w->y() + 14,
               PAGE_X + DRAWER_X + w->x() + 90, PAGE_Y + DRAWER_Y + y + 14);
    }
};

TEST_F(ServiceBayDrawerTest, AWipeToTheTopSpendsAKitClearsTheCorrosionAndPaysInsideTheBand) {
    // Of the three amounts only 50 lies inside the paying band; 25 and 85 fall on either side of
    // it and pay nothing. The kit is spent and the corrosion cleared in all three.
    for (double corrosion : {25.0, 50.0, 85.0}) {
        SCOPED_TRACE(corrosion);
        ownKits("Repairkit008", 2);
        Kezmind::drawerCorrosion = corrosion;
        const double balance = KezMain::currentDataBits;
        auto d = openDrawer();
        EXPECT_EQ(page->preventFromLeavingMessage, text("servicePageFinishWiping"));
        const double mask0 = d->corrosionMask()->y();
        wipeTo(d, 260);  // below 240 the mask stays
        EXPECT_TRUE(d->wiping);
        EXPECT_TRUE(d->assetBlocker->visible());
        EXPECT_DOUBLE_EQ(d->corrosionMask()->y(), mask0);
        wipeTo(d, 100);  // half way: the hold stays and no kit is spent yet
        h.step();
        // The mask follows the wipe from 240 upward, so at 100 it has moved 240 - 100 = 140 px.
        EXPECT_DOUBLE_EQ(d->corrosionMask()->y(), mask0 - 140);
        EXPECT_TRUE(d->wiping);
        EXPECT_EQ(KezMain::consumableInventory[1]->size(), 2u);
        EXPECT_EQ(Kezmind::drawerCorrosion, corrosion);
        // Reaching the top is what completes the wipe: the kit, the corrosion, the bonus and the
        // player's release all change here and not at the stops on the way.
        wipeTo(d, -60);
        EXPECT_FALSE(d->wiping);
        EXPECT_FALSE(d->assetBlocker->visible());
        EXPECT_EQ(KezMain::consumableInventory[1]->size(), 1u);
        EXPECT_EQ(badge(d->cornerCount1), "1");
        EXPECT_EQ(Kezmind::drawerCorrosion, 0);
        EXPECT_EQ(KezMain::currentDataBits, balance + (corrosion == 50 ? 150 : 0));
        d->closeThis();
    }
}

TEST_F(ServiceBayDrawerTest, TheWipeSlidesBackTenAFrameAndRestsAt305) {
    ownKits("Repairkit008", 2);
    Kezmind::drawerCorrosion = 50;
    auto d = openDrawer();
    wipeTo(d, -60);
    ASSERT_TRUE(d->slidingBack());
    const double y0 = d->wipe()->y();
    h.step();
    EXPECT_DOUBLE_EQ(d->wipe()->y(), y0 + 10);
    // At 10 px a frame, 60 frames cover 600 px. The way from -60 down to 305 is 365 px, or 37
    // frames, so the wipe has come to rest well before the check.
    h.step(60);
    EXPECT_FALSE(d->slidingBack());
    EXPECT_DOUBLE_EQ(d->wipe()->y(), 305);
    tapLocal(228 + 75, 345 + 20);  // the back control returns at once
    EXPECT_EQ(page->backToMenu, 1);
    // A second wipe in the same visit spends another kit and pays nothing.
    const double balance = KezMain::currentDataBits;
    wipeTo(d, -60);
    EXPECT_TRUE(KezMain::consumableInventory[1]->empty());
    EXPECT_EQ(KezMain::currentDataBits, balance);
}

// The refusal comes with the attempt to move the wipe. It stays at its resting place of 305, and
// since no wiping has begun the blocker stays hidden and the player is free to leave.
TEST_F(ServiceBayDrawerTest, WithoutAKitTheWipeDoesNotMove) {
    Kezmind::drawerCorrosion = 50;
    auto d = openDrawer();
    wipeTo(d, 0);
    EXPECT_EQ(message(), text("servicePageNoWipes"));
    EXPECT_DOUBLE_EQ(d->wipe()->y(), 305);
    EXPECT_FALSE(d->wiping);
    EXPECT_FALSE(d->assetBlocker->visible());
    EXPECT_EQ(Kezmind::drawerCorrosion, 50);
}

// ---- Fan dusting ----

// The fan asset sits at (13, 20) in the screen; the cover's grip is 90 px in, 110 down.
constexpr double FAN_ASSET_X = 13, FAN_ASSET_Y = 20;

// Adds the fan screen's gestures: sliding the cover along its track and clicking the spray can.
// Positions are given in the asset's own coordinates, and the helpers add the asset's and the
// page's offsets.
class ServiceBayFanTest : public ServiceBayTest {
protected:
    std::shared_ptr<ServiceBayFan> openFan() {
        auto f = make<ServiceBayFan>("ServiceBayFan");
        f->preSetup();
        h.step();
        return f;
    }
    double coverX(const std::shared_ptr<ServiceBayFan>& f) { return f->assetPart("cover")->x(); }
    // Slides the cover to an x of the asset and lets go there.
    void slideCover(const std::shared_ptr<ServiceBayFan>& f, double x) {
        // One y serves for both ends, so the drag is purely sideways. The start follows the
        // cover's present x, which lets a test slide it several times in a row.
        const double y = PAGE_Y + FAN_ASSET_Y + 15 + 110;
        h.drag(PAGE_X + FAN_ASSET_X + coverX(f) + 90, y, PAGE_X + FAN_ASSET_X + x + 90, y);
        h.step();
    }
    // The can has to be out before this does anything useful, so tests slide the cover to 210 and
    // let 25 frames pass first. The tap lands at (108, 535) on the stage.
    void clickCan() { tapLocal(FAN_ASSET_X + 90, FAN_ASSET_Y + 265); }
};

// Opening the cover needs no kit but holds the player, and letting it go at 20 is not enough to
// end that: it has to be released at the left end. The drag to -50 goes past that end and the
// cover stops at FB_X.
TEST_F(ServiceBayFanTest, TheOpenCoverHoldsThePlayerUntilReleasedShut) {
    auto f = openFan();
    EXPECT_EQ(page->preventFromLeavingMessage, text("serviceBayDontLeaveFan"));
    EXPECT_TRUE(f->assetPart("fan1")->isPlaying());
    slideCover(f, 100);  // no kit needed to open it
    EXPECT_TRUE(f->holdingPlayer());
    EXPECT_TRUE(f->assetBlocker->visible());
    tapLocal(228 + 75, 345 + 20);
    EXPECT_EQ(page->leaveRefusals, 1);
    EXPECT_EQ(page->backToMenu, 0);
    slideCover(f, 20);  // not shut yet
    EXPECT_TRUE(f->holdingPlayer());
    slideCover(f, -50);  // held at the left end of its track
    EXPECT_DOUBLE_EQ(coverX(f), ServiceBayFan::FB_X);
    EXPECT_FALSE(f->holdingPlayer());
    EXPECT_FALSE(f->assetBlocker->visible());
    tapLocal(228 + 75, 345 + 20);
    EXPECT_EQ(page->backToMenu, 1);
    // Both fans stop once the player goes back to the menu; they were turning while the screen was
    // open.
    EXPECT_FALSE(f->assetPart("fan1")->isPlaying());
    EXPECT_FALSE(f->assetPart("fan2")->isPlaying());
}

// Showing and hiding the can have different limits, so a cover moved about near one of them does
// not make it flicker. At 195 it is still away, at 205 it is out, at 190 it stays out and at 170
// it is gone.
TEST_F(ServiceBayFanTest, TheCanComesOutPast200AndGoesAwayBelow180) {
    auto f = openFan();
    slideCover(f, 195);
    EXPECT_FALSE(f->sprayCanVisible);
    slideCover(f, 205);
    EXPECT_TRUE(f->sprayCanVisible);
    slideCover(f, 190);  // between the two: as it was
    EXPECT_TRUE(f->sprayCanVisible);
    slideCover(f, 170);
    EXPECT_FALSE(f->sprayCanVisible);
}

TEST_F(ServiceBayFanTest, EachSprayWithAKitClearsTheDustAndPaysInsideTheBand) {
    // 50 lies inside the paying band and earns 150, while 35 and 85 lie outside it and earn
    // nothing. The dust is cleared in each case.
    for (double dust : {35.0, 50.0, 85.0}) {
        SCOPED_TRACE(dust);
        ownKits("Repairkit001", 2);
        Kezmind::dustBuildup = dust;
        const double balance = KezMain::currentDataBits;
        auto f = openFan();
        // The dust layer's opacity is the dust as a share of 100, so 35 shows at 0.35.
        EXPECT_DOUBLE_EQ(f->assetObject("fan1.fan.dust")->alpha(), dust / 100);
        slideCover(f, 210);
        h.step(25);  // the can comes out
        clickCan();
        EXPECT_EQ(message(), "");
        EXPECT_EQ(Kezmind::dustBuildup, 0);
        EXPECT_EQ(KezMain::currentDataBits, balance + (dust == 50 ? 150 : 0));
        EXPECT_EQ(badge(f->cornerCount1), "1");
        for (const char* layer : {"fan1.fan.dust", "fan2.fan.dust", "fanCasing.dust"})
            EXPECT_DOUBLE_EQ(f->assetObject(layer)->alpha(), 0) << layer;
        clickCan();  // a kit every time, even without dust
        EXPECT_TRUE(KezMain::consumableInventory[1]->empty());
        EXPECT_EQ(KezMain::currentDataBits, balance + (dust == 50 ? 150 : 0));
        f->closeThis();
    }
}

TEST_F(ServiceBayFanTest, WithoutAKitTheCanIsEmpty) {
    Kezmind::dustBuildup = 50;
    auto f = openFan();
    slideCover(f, 210);
    h.step(25);
    const double y = PAGE_Y + FAN_ASSET_Y + 265;
    // Press and release are separate so that the spray can be checked while the button is still
    // down. With no kit it must stay hidden, and the dust must stay at 50.
    h.press(PAGE_X + FAN_ASSET_X + 90, y);
    EXPECT_FALSE(f->assetPart("sprayCan.spray")->visible());
    h.release(PAGE_X + FAN_ASSET_X + 90, y);
    EXPECT_EQ(message(), text("serviceBayDusterEmpty"));
    EXPECT_EQ(Kezmind::dustBuildup, 50);
}

// ---- CPU thermal paste ----

class ServiceBayCPUTest : public ServiceBayTest {
protected:
    // Opens the CPU screen. The steps that follow have a fixed order: panel, both latches,
    // cooling, applicator, and then back the same way.
    std::shared_ptr<ServiceBayCPU> openCPU() {
        auto c = make<ServiceBayCPU>("ServiceBayCPU");
        c->preSetup();
        h.step();
        return c;
    }
    // Asset points on the stage: the asset sits at (60, 20) in the screen.
    double sx(double x) { return PAGE_X + 60 + x; }
    // The second term is the asset's place in the screen, so asset y 8 becomes stage y 250 + 20 +
    // 8 = 278.
    double sy(double y) { return PAGE_Y + 20 + y; }
    void tapAsset(double x, double y) { h.tap(sx(x), sy(y)); }
    void dragAsset(double x0, double y0, double x1, double y1) {
        h.drag(sx(x0), sy(y0), sx(x1), sy(y1));
        h.step();
    }
    // The open panel lies 175 px to the left of the closed one, at -27 instead of 148, so opening
    // and closing need taps at different places.
    void openPanel() { tapAsset(148 + 32, 112 + 25); }
    void closePanel() { tapAsset(-27 + 32, 112 + 25); }
    // The same two taps pop the latches and shut them again, depending on how they stand. They
    // take effect only while the cooling is seated.
    void tapLatches() {
        tapAsset(130, 42 + 12);
        tapAsset(130, 222 + 12);
    }
    double coolingX(const std::shared_ptr<ServiceBayCPU>& c) {
        return c->assetPart("cooling")->x();
    }
    // Grabs the cooling 55 px in from its left edge, wherever it stands, and lets go so that its
    // own x would be toX. It may stop short, for instance when a latch still holds it.
    void slideCooling(const std::shared_ptr<ServiceBayCPU>& c, double toX) {
        const double x = coolingX(c) + 55;
        dragAsset(x, 197, toX + 55, 197);
    }
};

// Goes through the whole renewal, checking at each stage that the next step is open and that
// closing up too early is refused. Only the quality of 40 earns the 150; 15 and 65 lie outside the
// band.
TEST_F(ServiceBayCPUTest, ARenewalTakesTheCoolingApartAndBackTogether) {
    for (double quality : {15.0, 40.0, 65.0}) {
        SCOPED_TRACE(quality);
        ownKits("Repairkit002", 2);
        Kezmind::thermalPasteQuality = quality;
        const double balance = KezMain::currentDataBits;
        auto c = openCPU();
        EXPECT_EQ(page->preventFromLeavingMessage,
                  AllGameText::textOrEmpty("servicePageFinishAssemblingCPUCooling"));
        openPanel();
        EXPECT_TRUE(c->holdingPlayer());
        tapLatches();
        EXPECT_EQ(c->latchesOpen, 2);
        slideCooling(c, 119);
        EXPECT_DOUBLE_EQ(coolingX(c), 119);
        EXPECT_EQ(c->assetPart("heatSinkMaintenance")->currentLabel(), "Stock");
        // The paste picture goes by tens of quality and does not fall below frame 1: 15 gives
        // frame 1, 40 gives 4 and 65 gives 6.
        EXPECT_EQ(c->assetPart("heatSinkMaintenance.hSinkAnim.hSink.tPaste")->currentFrame(),
                  std::max(1, static_cast<int>(quality / 10)));
        // The end point is the heat sink's 160, the 150 px the applicator travels and 9 px for the
        // grip on it. Arriving there is what spends the kit and sets the quality to 100.
        dragAsset(40, 8, 40, 160 + 150 + 9);  // the applicator down the heat sink
        EXPECT_TRUE(c->hasBeenSpread);
        EXPECT_EQ(Kezmind::thermalPasteQuality, 100);
        EXPECT_EQ(KezMain::consumableInventory[1]->size(), 1u);
        EXPECT_EQ(KezMain::currentDataBits, balance + (quality == 40 ? 150 : 0));
        // One kit is still owned here, so the answer is that the work is done. With no kit left,
        // the same grab asks for more paste instead.
        dragAsset(40, 160 + 150 + 8, 40, 0);  // grabbed again: already done
        EXPECT_EQ(message(), text("serviceBayCPUAlreadyDone"));
        slideCooling(c, 74);
        EXPECT_TRUE(c->coolingSeated);
        EXPECT_EQ(c->assetPart("heatSinkMaintenance")->currentFrame(), 1);
        closePanel();  // latches still popped
        EXPECT_EQ(message(), text("servicePageCPUCloseBothLatchesFirst"));
        tapLatches();
        EXPECT_EQ(c->latchesOpen, 0);
        closePanel();
        EXPECT_FALSE(c->holdingPlayer());
        tapLocal(228 + 75, 345 + 20);
        EXPECT_EQ(page->backToMenu, 1);
        page->backToMenu = 0;
        c->closeThis();
    }
}

TEST_F(ServiceBayCPUTest, RefusalsAndTheWayBackWithoutSpreading) {
    auto c = openCPU();
    openPanel();  // no paste kit
    EXPECT_EQ(message(), text("serviceBayCPUNeedPaste1"));
    EXPECT_FALSE(c->holdingPlayer());
    c->closeThis();

    ownKits("Repairkit002", 1);
    c = openCPU();
    openPanel();
    tapAsset(130, 42 + 12);  // one latch: the stack stays put
    slideCooling(c, 119);
    // 74 is the seat. With one of the two latches still shut, the drag leaves the cooling there.
    EXPECT_DOUBLE_EQ(coolingX(c), 74);
    tapAsset(130, 222 + 12);
    slideCooling(c, 95);  // between the seat and 104: no heat sink
    EXPECT_EQ(c->assetPart("heatSinkMaintenance")->currentFrame(), 1);
    EXPECT_FALSE(c->coolingSeated);
    tapAsset(130, 42 + 12);  // latches answer only while the stack is seated
    EXPECT_EQ(c->latchesOpen, 2);
    tapLocal(228 + 75, 345 + 20);
    EXPECT_EQ(page->leaveRefusals, 1);
    slideCooling(c, 74);
    EXPECT_TRUE(c->coolingSeated);
    tapLatches();
    closePanel();
    EXPECT_FALSE(c->holdingPlayer());
    // Taking the cooling off and putting it back costs nothing; the kit is spent by spreading. The
    // quality of 100 is the one the screen was opened with, since this test does not lower it.
    EXPECT_EQ(KezMain::consumableInventory[1]->size(), 1u);  // nothing spent
    EXPECT_EQ(Kezmind::thermalPasteQuality, 100);
}

// Checks that spreading can be done in two strokes but not undone: an upward drag leaves the
// applicator at 49, and a second downward one from there completes the job.
TEST_F(ServiceBayCPUTest, TheApplicatorDroppedHalfWayCannotBeLiftedAgain) {
    ownKits("Repairkit002", 1);
    Kezmind::thermalPasteQuality = 40;
    auto c = openCPU();
    openPanel();
    tapLatches();
    slideCooling(c, 119);
    auto applicator = c->assetPart("heatSinkMaintenance.hSinkAnim.applicator");
    dragAsset(40, 8, 40, 160 + 49 + 9);  // the grip is 9 below its top: down to y 49
    const double dropped = applicator->y();
    EXPECT_NEAR(dropped, 49, 1e-6);
    auto mask = c->assetObject("heatSinkMaintenance.hSinkAnim.hSink.tPasteMask");
    // The mask is placed from the applicator's y less its own height divided by 1.35, so the paste
    // uncovered so far keeps pace with the applicator.
    EXPECT_NEAR(mask->y(), dropped - mask->height() / 1.35, 1e-6);  // follows the applicator
    EXPECT_FALSE(c->hasBeenSpread);
    dragAsset(40, 160 + dropped + 9, 40, 0);  // up again: it stays where it was dropped
    EXPECT_NEAR(applicator->y(), dropped, 1e-6);
    dragAsset(40, 160 + dropped + 9, 40, 160 + 150 + 9);
    EXPECT_TRUE(c->hasBeenSpread);
    // The last kit is used: a new grab asks for more paste.
    dragAsset(40, 160 + applicator->y() + 9, 40, 0);
    EXPECT_EQ(message(), text("serviceBayCPUNeedPaste2"));
}

// ---- In the game's service page ----

class ServiceBayInPageTest : public testsupport::WorkshopPageTest {};

TEST_F(ServiceBayInPageTest, TheMenuOpensTheActivitiesAndTheyLeadBack) {
    openWorkshop(Pet::None);
    // The two kinds differ in number so that the badges can be told apart: the menu's first badge
    // counts the single Repairkit007, and the fan's first counts the two Repairkit001.
    KezMain::consumableInventory[1]->assign({"Repairkit001", "Repairkit001", "Repairkit007"});
    auto page = openPage<ServicePage>();
    auto click = [](const std::shared_ptr<display::DisplayObject>& o) {
        display::MouseEvent e(display::MouseEvent::CLICK, true);
        o->dispatchEvent(e);
    };
    // page->serviceBay holds the screen that is open now, so the cast both tells which one it is
    // and gives access to it. It has to be read again after each change of screen.
    auto menu = std::dynamic_pointer_cast<ServiceBay>(page->serviceBay);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->cornerCount1->getChildByNameAs<TextField>("howMany")->text(), "1");
    // Searches the buttons of whichever menu the variable holds at the time of the call, since it
    // is captured by reference. A name that is not found gives a null pointer.
    auto button = [&](const char* name) {
        for (const auto& b : menu->buttons)
            if (b->name() == name) return b;
        return std::shared_ptr<StdInvisBtn>();
    };
    click(button("Fan"));
    auto fan = std::dynamic_pointer_cast<ServiceBayFan>(page->serviceBay);
    ASSERT_TRUE(fan);
    EXPECT_EQ(fan->cornerCount1->getChildByNameAs<TextField>("howMany")->text(), "2");
    EXPECT_EQ(page->preventFromLeavingMessage, AllGameText::textOrEmpty("serviceBayDontLeaveFan"));
    // The cover has not been opened, so nothing holds the player and the back button leads
    // straight to a new menu.
    click(fan->backBtn);
    menu = std::dynamic_pointer_cast<ServiceBay>(page->serviceBay);
    ASSERT_TRUE(menu);
    click(button("HDD"));  // the stock drive: a fresh menu stays
    EXPECT_TRUE(std::dynamic_pointer_cast<ServiceBay>(page->serviceBay));
    // Index 5 is the full service, the place after the five activities. The menu is fetched again
    // because the click on HDD replaced it. Of the three kits the Repairkit007 is spent, which
    // leaves two.
    click(std::dynamic_pointer_cast<ServiceBay>(page->serviceBay)->buttons[5]);  // full service
    EXPECT_EQ(KezMain::consumableInventory[1]->size(), 2u);
}

}  // namespace
