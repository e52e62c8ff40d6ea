/*
 * Builds the service bay's menu from one table and carries out the full service. The five activity
 * buttons share a single listener on their group, which passes the click to the page, while the
 * other two have handlers of their own. The kit counts live in the page: set-up refreshes them,
 * and the service reads the first to decide whether it may run.
 */
#include "IGM/workshop/serviceBay/ServiceBay.h"

#include "AllGameText.h"
#include "IGM/workshop/serviceBay/ServiceBayPage.h"
#include "MessageBox.h"
#include "controllers/Kezmind.h"
#include "display/Stage.h"
#include "display/TextField.h"

using display::MouseEvent;

namespace {

// One row of the menu, used for both the label and the button. The name is also the key by which
// button() finds the button again to add or remove its listener, so it must be unique.
struct MenuButton {
    const char* name;
    double y;
    const char* labelField;
    const char* labelKey;
    bool activity;  // one of the five that open a screen, held by serviceBtns
};

constexpr MenuButton MENU[] = {
    {"Fan", 27, "serviceBayBtnFanTF", "serviceBayBtnFan", true},
    {"HDD", 77, "serviceBayBtnHddTF", "serviceBayBtnHdd", true},
    {"CPU", 127, "serviceBayBtnCPUTF", "serviceBayBtnCPU", true},
    {"Board", 177, "serviceBayBtnBoardTF", "serviceBayBtnBoard", true},
    {"Drawer", 227, "serviceBayBtnDrawerTF", "serviceBayBtnDrawer", true},
    {"Service", 277, "serviceBayBtnServiceTF", "serviceBayBtnService", false},
    {"Overhaul", 327, "serviceBayBtnOverhaulTF", "serviceBayBtnOverhaul", false},
};

}  // namespace

ServiceBay::ServiceBay() : ServiceBayScreen(SYMBOL) {}

// A plain search by name among the buttons made by setupMenu; before that the list is empty and
// the answer is null.
std::shared_ptr<StdInvisBtn> ServiceBay::button(const char* name) const {
    for (const auto& b : buttons)
        if (b->name() == name) return b;
    return nullptr;
}

void ServiceBay::setupMenu() {
    addBadges(228, 289, 459);
    // The menu never counts into its third badge, which would hang empty off the panel's edge.
    cornerCount3->setVisible(false);
    auto group = getChildByNameAs<display::DisplayObjectContainer>("serviceBtns");
    // The group itself is no click target, but its buttons still are, and their clicks bubble up
    // to the listener added to the group below.
    if (group) group->setMouseEnabled(false);
    for (const MenuButton& m : MENU)
        if (auto tf = getChildByNameAs<display::TextField>(m.labelField))
            tf->setHtmlText(AllGameText::textOrEmpty(m.labelKey));
    // Emptied first so that button() finds the buttons made in this run, not earlier ones of the
    // same name.
    buttons.clear();
    for (const MenuButton& m : MENU) {
        auto b = std::make_shared<StdInvisBtn>(13, m.y, 184, 30);
        b->setName(m.name);
        if (m.activity && group)
            group->addChild(b);
        else
            addChild(b);
        buttons.push_back(b);
    }
    if (group) group->addEventListener(MouseEvent::CLICK, this, &ServiceBay::onActivity);
    if (auto b = button("Service"))
        b->addEventListener(MouseEvent::CLICK, this, &ServiceBay::runService);
    if (auto b = button("Overhaul"))
        b->addEventListener(MouseEvent::CLICK, this, &ServiceBay::runOverhaul);
    // Comes last, since the page's count of service kits must be filled in before a click on
    // "Service" reads it.
    if (auto* p = page()) {
        p->refreshSysStatsWindowOnService();
        p->refreshCount(1, SERVICE_KIT);
        p->refreshCount(2, OVERHAUL_KIT);
    }
}

void ServiceBay::onActivity(MouseEvent& click) {
    // The page closes this menu first; it stays alive until the handler returns.
    auto keep = selfObject();
    if (auto* p = page()) p->navigateServiceBay(click);
}

void ServiceBay::runService(MouseEvent&) {
    auto* p = page();
    // Without a page there is no count to check, so that case ends in the same message as having
    // no kits.
    if (p && p->count1 > 0) {
        Kezmind::dustBuildup = 0;
        Kezmind::drawerCorrosion = 0;
        Kezmind::fragmentation = 0;
        Kezmind::undeletedRegEntries = 0;
        Kezmind::tempFiles = 0;
        // Paste quality is best when high, so it goes to 100, while the values around it measure
        // wear and go to 0.
        Kezmind::thermalPasteQuality = 100;
        Kezmind::dryJoints = 0;
        spendKit(SERVICE_KIT, 1);
        // Refreshed after the values are reset, so the window shows the state after the service.
        p->refreshSysStatsWindowOnService();
    } else {
        showMessage("servicePageNoServiceKits");
    }
}

void ServiceBay::runOverhaul(MouseEvent&) {}

void ServiceBay::removeListeners() {
    if (auto group = getChildByName("serviceBtns"))
        group->removeEventListener(MouseEvent::CLICK, this, &ServiceBay::onActivity);
    if (auto b = button("Service"))
        b->removeEventListener(MouseEvent::CLICK, this, &ServiceBay::runService);
    if (auto b = button("Overhaul"))
        b->removeEventListener(MouseEvent::CLICK, this, &ServiceBay::runOverhaul);
}
