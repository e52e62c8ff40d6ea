/*
 * Runs the service page: it fills in the labels, draws the stat bars and swaps bay screens in and
 * out of one holder. Clicks reach navigateServiceBay, which empties the holder through
 * closeScreens and then has openScreen build the chosen screen or the bay menu. The serviceBay
 * member points at the screen opened last, and refreshCount writes kit counts on that screen's
 * badges. The bars depend on setupMenu having measured the reference width before the first stats
 * refresh. The fitted parts and the figures come from Kezmind and the maxima from KezMain, so a
 * refresh reads them afresh.
 */
#include "IGM/workshop/ServicePage.h"

#include <algorithm>

#include "AllGameText.h"
#include "IGM/workshop/StatsRatioBar.h"
#include "IGM/workshop/WorkshopPageLinks.h"
#include "IGM/workshop/serviceBay/ServiceBay.h"
#include "IGM/workshop/serviceBay/ServiceBayBoard.h"
#include "IGM/workshop/serviceBay/ServiceBayCPU.h"
#include "IGM/workshop/serviceBay/ServiceBayDrawer.h"
#include "IGM/workshop/serviceBay/ServiceBayFan.h"
#include "IGM/workshop/serviceBay/ServiceBayHDD.h"
#include "IGM/workshop/serviceBay/ServiceBayScreen.h"
#include "ItemsForCompiler.h"
#include "KezMain.h"
#include "controllers/Kezmind.h"
#include "display/Shape.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "reuse/DIYGCClass.h"

namespace {

// Runs the screen's own set-up, which needs the screen in the holder.
void setUpScreen(const std::shared_ptr<display::MovieClip>& screen) {
    // Each test returns on a match, so one set-up call runs at most. A screen type that is missing
    // from this chain is still shown but gets no set-up, so a new bay screen needs its own line
    // here.
    if (auto s = std::dynamic_pointer_cast<ServiceBay>(screen)) return s->setupMenu();
    if (auto s = std::dynamic_pointer_cast<ServiceBayBoard>(screen)) return s->setupMenu();
    if (auto s = std::dynamic_pointer_cast<ServiceBayHDD>(screen)) return s->setupMenu();
    if (auto s = std::dynamic_pointer_cast<ServiceBayCPU>(screen)) return s->preSetup();
    if (auto s = std::dynamic_pointer_cast<ServiceBayDrawer>(screen)) return s->preSetup();
    if (auto s = std::dynamic_pointer_cast<ServiceBayFan>(screen)) return s->preSetup();
}

// A ServiceBayScreen closes itself through its own closeThis; anything else found in the holder is
// stopped and removed by the general clean-up helpers instead.
void closeScreen(const std::shared_ptr<display::DisplayObject>& screen) {
    if (auto s = std::dynamic_pointer_cast<ServiceBayScreen>(screen)) return s->closeThis();
    DIYGCClass::properlyStopMCs(screen.get());
    DIYGCClass::properlyRemoveMCs(screen.get());
}

// The badge of a counter slot on a screen: its public cornerCountN, found by name.
std::shared_ptr<display::TextField> badgeText(const std::shared_ptr<display::MovieClip>& screen,
                                              int slot) {
    // Slots 1 and 2 are tested and any other value falls through to the third badge, so callers
    // must pass 1 to 3; refreshCount checks this beforehand. Null comes back when there is no
    // screen, no badge or no "howMany" field.
    if (!screen) return nullptr;
    if (auto s = std::dynamic_pointer_cast<ServiceBayScreen>(screen)) {
        auto badge = slot == 1 ? s->cornerCount1 : slot == 2 ? s->cornerCount2 : s->cornerCount3;
        return badge ? badge->getChildByNameAs<display::TextField>("howMany") : nullptr;
    }
    // Screens that are not a ServiceBayScreen have no badge members to read, so the child is
    // looked up by its built name, such as "cornerCount2" for slot 2.
    auto badge = screen->getChildByNameAs<display::DisplayObjectContainer>("cornerCount" +
                                                                           std::to_string(slot));
    return badge ? badge->getChildByNameAs<display::TextField>("howMany") : nullptr;
}

}  // namespace

ServicePage::ServicePage() : WorkshopPage(SYMBOL) {
    preventFromLeavingMessage = AllGameText::textOrEmpty("servicePageCantLeave");
}

std::shared_ptr<display::DisplayObjectContainer> ServicePage::serviceBayHolder() const {
    return getChildByNameAs<display::DisplayObjectContainer>("serviceBayHolder");
}

std::shared_ptr<display::MovieClip> ServicePage::statsWindow() const {
    return getChildByNameAs<display::MovieClip>("statsWindow");
}

// The order matters: the reference bar is measured before the stats refresh that scales by it, and
// the holder gets its mask before the first screen is put into it.
void ServicePage::setupMenu() {
    WorkshopPageLinks::setKey(this, "servicePageHeaderTF", "servicePageHeader");
    WorkshopPageLinks::setKey(this, "servicePageSysStatsHeaderTF", "servicePageSysStatsHeader");
    auto stats = statsWindow();
    static const char* const labels[][2] = {{"heatOPTF", "workShopStatsWindow_HeatOutput"},
                                            {"powerDTF", "workShopStatsWindow_PowerDraw"},
                                            {"dustBldTF", "workShopStatsWindow_DustBld"},
                                            {"corrosTF", "workShopStatsWindow_Corros"},
                                            {"corrupTF", "workShopStatsWindow_Corrup"},
                                            {"dryJTF", "workShopStatsWindow_DryJoints"},
                                            {"fragTF", "workShopStatsWindow_Fragmented"},
                                            {"pastQTF", "workShopStatsWindow_PasteQual"},
                                            {"freeSpTF", "workShopStatsWindow_FreeSpace"},
                                            {"cpuSpTF", "workShopStatsWindow_CPUSpeed"},
                                            {"memTF", "workShopStatsWindow_Memory"}};
    for (const auto& l : labels) WorkshopPageLinks::setKey(stats.get(), l[0], l[1]);
    // Without a reference bar the width stays 0, and the bars are then drawn with no width.
    if (auto ref = stats ? stats->getChildByName("referenceBar") : nullptr)
        fullStartBarStartingWidth = ref->width();
    addHomeButton();
    clipServiceBay();
    refreshSysStatsWindowOnService();
    addServiceBayMenu();
    WorkshopPageLinks::offerHelp(this, "service", "bottomLeft");
}

// The rectangle is worked out once in the page's coordinates, so moving or rescaling the holder
// later would leave the clip behind.
void ServicePage::clipServiceBay() {
    // The badges of kits a screen does not use lie past the bay's right edge; the clip keeps
    // them out of sight. It is the page's child so the holder holds only bay screens.
    auto holder = serviceBayHolder();
    if (!holder) return;
    auto clip = std::make_shared<display::Shape>();
    clip->setName("serviceBayClip");
    clip->graphics().beginFill(0xFFFFFF, 1);
    // The bay size is in the screens' own units, so the holder's scale converts it to page units:
    // at a scale of 0.5 the clip is 235 by 252.
    clip->graphics().drawRect(holder->x(), holder->y(), BAY_WIDTH * holder->scaleX(),
                              BAY_HEIGHT * holder->scaleY());
    clip->graphics().endFill();
    clip->setVisible(false);
    addChild(clip);
    holder->setMask(clip);
}

// Redraws the bars from the current figures and can be called again at any time after setupMenu.
// With a width of 200, a value of 30 against a maximum of 120 gives a bar 50 wide on frame 25.
void ServicePage::refreshSysStatsWindowOnService() {
    auto stats = statsWindow();
    if (!stats) return;
    const double W = fullStartBarStartingWidth;
    const auto bar = [&](const char* name) {
        return stats->getChildByNameAs<display::MovieClip>(name);
    };
    StatsRatioBar::show(bar("powerBar"), Kezmind::currentConsumptionRate, KezMain::maxDraw, W,
                        false);
    StatsRatioBar::show(bar("heatBar"), Kezmind::currentHeatOutput, KezMain::maxHeat, W, false);
    StatsRatioBar::show(bar("dustBar"), Kezmind::dustBuildup, KezMain::maxDust, W, false);
    StatsRatioBar::show(bar("corrosionBar"), Kezmind::drawerCorrosion, KezMain::maxCorrosion, W,
                        false);
    StatsRatioBar::show(bar("corruptionBar"), Kezmind::corruption, KezMain::maxCorruption, W,
                        false);
    StatsRatioBar::show(bar("pasteBar"), Kezmind::thermalPasteQuality, KezMain::maxTPQuality, W,
                        false);
    StatsRatioBar::show(bar("fragmentationBar"), Kezmind::fragmentation, KezMain::maxFragmentation,
                        W, false);
    StatsRatioBar::show(bar("dryJointsBar"), Kezmind::dryJoints, KezMain::maxDryJoints, W, false);
    // Memory has no ratio: the amount itself picks the frame, and since frames start at 1, a
    // memory of 0 needs frame 1 and a memory of 3 needs frame 4.
    if (auto mem = bar("memBar")) mem->gotoAndStop(Kezmind::currentMemory + 1);
    // A speed of 0 means there is nothing to measure, so the bar is shown full rather than empty.
    if (Kezmind::currentCoreSpeed == 0)
        StatsRatioBar::showFull(bar("speedBar"), W);
    else
        StatsRatioBar::show(bar("speedBar"), Kezmind::currentCoreSpeed, KezMain::maxSpeed, W, true);
    // Tested before the division, since a maximum of 0 has no ratio. Otherwise the bar shows what
    // is left, not what is used: 100 of space with 24.5 used gives floor(75.5) = 75, so the bar
    // stands at 0.75.
    if (KezMain::maxSpace == 0) {
        StatsRatioBar::showFull(bar("spaceBar"), W);
    } else {
        const double free = std::floor(KezMain::maxSpace - Kezmind::currentHardDriveUsage);
        StatsRatioBar::show(bar("spaceBar"), free, KezMain::maxSpace, W, true);
    }
}

// When no clip can be created this returns before touching serviceBay or the holder, so the caller
// has to open something else. It does not close the previous screen either; callers empty the
// holder first.
std::shared_ptr<display::MovieClip> ServicePage::openScreen(const std::string& className) {
    auto screen = ItemsForCompiler::createClip(ItemsForCompiler::WORKSHOP + BAY_PREFIX + className);
    if (!screen) return nullptr;
    screen->setName("serviceBay");
    serviceBay = screen;
    if (auto holder = serviceBayHolder()) holder->addChild(screen);
    setUpScreen(screen);
    return screen;
}

void ServicePage::addServiceBayMenu() {
    openScreen("ServiceBay");
}

// Takes the first child again and again until the holder is empty, which also works when closing a
// screen removes it from the list.
void ServicePage::closeScreens() {
    auto holder = serviceBayHolder();
    while (holder && holder->numChildren() > 0) {
        auto first = holder->getChildAt(0);
        closeScreen(first);
        // Closing may or may not have taken the screen out of the holder. Removing it here only if
        // it is still first guarantees progress; without this the loop would never end on a screen
        // that stays put.
        if (holder->numChildren() > 0 && holder->getChildAt(0) == first) holder->removeChild(first);
    }
}

// The clicked object's name selects the screen, and a name outside the table is ignored before
// anything is closed. The name is copied first because closeScreens takes down the screen that may
// own the clicked object.
void ServicePage::navigateServiceBay(display::MouseEvent& click) {
    auto target = click.targetAs<display::DisplayObject>();
    if (!target) return;
    const std::string name = target->name();
    static const char* const screens[][2] = {{"Board", "ServiceBayBoard"},
                                             {"CPU", "ServiceBayCPU"},
                                             {"Drawer", "ServiceBayDrawer"},
                                             {"Fan", "ServiceBayFan"},
                                             {"HDD", "ServiceBayHDD"}};
    const char* chosen = nullptr;
    for (const auto& s : screens)
        if (name == s[0]) chosen = s[1];
    if (!chosen) return;
    closeScreens();
    // With the stock drive there is nothing to service, so the player gets a message and the bay
    // menu again. The menu has to be reopened here because the holder was already emptied above.
    if (name == "HDD" && Kezmind::currentHdd == "Stock") {
        auto box = std::make_shared<MessageBox>(AllGameText::textOrEmpty("servicePageNoHDDYet"));
        newMsg = box;
        addServiceBayMenu();
        if (auto s = stage()) s->addChild(box);
        return;
    }
    // A screen the game does not have yet leaves the player on the bay menu.
    if (!openScreen(chosen)) addServiceBayMenu();
}

void ServicePage::gotoServiceMenu(display::MouseEvent*) {
    closeScreens();
    addServiceBayMenu();
}

// The box is kept in newMsg, replacing any earlier one held there. Without a stage it is created
// but not shown.
void ServicePage::preventFromLeaving(display::MouseEvent*) {
    newMsg = std::make_shared<MessageBox>(preventFromLeavingMessage);
    if (auto s = stage()) s->addChild(newMsg);
}

// Each kit owned is its own entry in the list, so duplicates are the count: a list of A, B, A
// gives 2 for A. A missing or null list counts as 0.
int ServicePage::kitCount(const std::string& reference) {
    if (KezMain::consumableInventory.size() < 2 || !KezMain::consumableInventory[1]) return 0;
    const auto& kits = *KezMain::consumableInventory[1];
    return static_cast<int>(std::count(kits.begin(), kits.end(), reference));
}

// The number is stored in the slot's counter even when the open screen has no badge for it. Slots
// outside 1 to 3 are dropped, as the selection below would otherwise treat them as slot 3.
void ServicePage::refreshCount(int slot, const std::string& reference) {
    if (slot < 1 || slot > 3) return;
    const int n = kitCount(reference);
    if (auto tf = badgeText(serviceBay, slot)) tf->setText(std::to_string(n));
    (slot == 1 ? count1 : slot == 2 ? count2 : count3) = n;
}

void ServicePage::removeListeners() {
    WorkshopPage::removeListeners();
}

// The open bay screen is closed first, so its own closing steps run before the base page's.
void ServicePage::closeThis() {
    closeScreens();
    WorkshopPage::closeThis();
}
