/*
 * Lets the player pick a slot and step through the owned parts for it, fitting each part as it
 * comes up. currentUpgradeArray is the page's working copy of the fitted parts, and Kezmind holds
 * the real ones. A click on an arrow changes one entry of the copy; updateCurrent then checks the
 * requirements, corrects the copy and writes it back to Kezmind, after which the diagram and the
 * stats are redrawn. The slot number is the shared key: names, owned lists, button areas and
 * fitted fields are all indexed by it, so their orders must agree.
 */
#include "IGM/workshop/UpgradePage.h"

#include <algorithm>
#include <cmath>

#include "AllGameText.h"
#include "IGM/workshop/SystemStatsWindow.h"
#include "IGM/workshop/WorkshopPageLinks.h"
#include "IGM/workshop/WorkshopSlotCycle.h"
#include "KezMain.h"
#include "controllers/InventoryController.h"
#include "controllers/Kezmind.h"
#include "display/TextEscape.h"
#include "display/TextField.h"
#include "reuse/TextFit.h"
#include "storeItems/StoreItem.h"

namespace {

// The reference that stands for a slot with no bought part in it; the requirement checks compare
// against it.
const std::string STOCK = "Stock";

// Inventory paths [2][0][k] of the owned lists, in slot order (CPU and system fans share one).
constexpr int LIST_OF_SLOT[UpgradePage::SLOTS] = {3, 6, 7, 0, 1, 8, 5, 5, 2, 4};

struct Rect {
    double x, y, w, h;
};
// The eight slot buttons; the heatsink and CPU fan are chosen on the processor stack selector.
constexpr Rect BUTTONS[UpgradePage::SLOTS] = {
    {6, 13, 54, 72}, {71, -3, 54, 88}, {139, -9, 45, 96}, {127, 118, 53, 96}, {23, 122, 93, 83},
    {0, 0, 0, 0},    {0, 0, 0, 0},     {85, 295, 75, 65}, {13, 220, 58, 134}, {101, 222, 54, 72}};

bool listHas(const std::vector<std::string>& list, const std::string& ref) {
    return std::find(list.begin(), list.end(), ref) != list.end();
}

bool installed(const std::string& program) {
    return listHas(KezMain::installedProgramsArray, program);
}

// Gives -1 for a name that is no slot, which callers must rule out before using the result as an
// index.
int slotNamed(const std::string& name) {
    for (int i = 0; i < UpgradePage::SLOTS; ++i)
        if (name == UpgradePage::SLOT_NAMES[i]) return i;
    return -1;
}

}  // namespace

// This order defines the slot numbers, for example 4 for the core, 5 for the heatsink, 6 for the
// CPU fan and 8 for the drive. updateCurrent uses the same numbers as literals, so a change here
// has to be made there too.
std::array<std::string*, UpgradePage::SLOTS> UpgradePage::fittedFields() {
    return {&Kezmind::currentDrawer, &Kezmind::currentBrain,     &Kezmind::currentComms,
            &Kezmind::currentMem,    &Kezmind::currentCore,      &Kezmind::currentHeatsink,
            &Kezmind::currentCPUFan, &Kezmind::currentSYSTEMFan, &Kezmind::currentHdd,
            &Kezmind::currentPower};
}

// Copies the fitted references once, so that later edits on the page leave Kezmind alone until
// updateCurrent writes them back.
UpgradePage::UpgradePage() : WorkshopPage(SYMBOL) {
    const auto fields = fittedFields();
    for (int i = 0; i < SLOTS; ++i)
        currentUpgradeArray[static_cast<size_t>(i)] = *fields[static_cast<size_t>(i)];
}

std::shared_ptr<display::MovieClip> UpgradePage::upgradeWindow() const {
    return getChildByNameAs<display::MovieClip>("upgradeWindow");
}

std::shared_ptr<display::MovieClip> UpgradePage::windowPart(const std::string& name) const {
    auto w = upgradeWindow();
    return w ? w->getChildByNameAs<display::MovieClip>(name) : nullptr;
}

std::shared_ptr<display::DisplayObject> UpgradePage::diagramPart(
    const std::string& slotName) const {
    auto diagram = windowPart("upgradeSlotDiagram");
    return diagram ? diagram->getChildByName(slotName) : nullptr;
}

void UpgradePage::setupMenu() {
    auto window = upgradeWindow();
    auto component = windowPart("componentWindow");
    referenceWidth = SystemStatsWindow::setUp(windowPart("statsWindow"));
    WorkshopPageLinks::setKey(this, "upgradePageHeaderTF", "upgradePageHeader");
    WorkshopPageLinks::setKey(this, "upgradePageTipTF", "upgradeTip");
    WorkshopPageLinks::setKey(this, "upgradePageSysStatsTF", "workShopStatsWindow_SysStats");
    auto selector =
        component ? component->getChildByNameAs<display::MovieClip>("selector") : nullptr;
    WorkshopPageLinks::setKey(selector.get(), "upgradePageSelectorCPUTF", "upgradePageSelectorCPU");
    WorkshopPageLinks::setKey(selector.get(), "upgradePageSelectorHeatSinkTF",
                              "upgradePageSelectorHeatSink");
    WorkshopPageLinks::setKey(selector.get(), "upgradePageSelectorFanTF", "upgradePageSelectorFan");
    const double chassis = KezMain::chassisNumber;
    // Joins number and name with a dash: 42 and "Rex" give "42-Rex". A number that is not finite
    // is left out, leaving "-Rex". The name is escaped so that markup characters in it show as
    // plain text.
    WorkshopPageLinks::setText(
        window.get(), "chassisNumberTF",
        (std::isfinite(chassis) ? std::to_string(static_cast<long long>(chassis)) : "") + "-" +
            display::escapeMarkup(KezMain::yourKezName));
    // Has to follow the line that sets the text, since the fit depends on what the field contains.
    if (auto chassisLine =
            window ? window->getChildByNameAs<display::TextField>("chassisNumberTF") : nullptr)
        TextFit::shrinkToFit(*chassisLine, 14, 10);  // its artwork size, smaller for long names

    for (int i = 0; i < SLOTS; ++i) {
        ownedLists[static_cast<size_t>(i)] = WorkshopSlotCycle::owned(2, 0, LIST_OF_SLOT[i]);
        // Sorting by reference gives the arrows a steady order. The two fan slots draw on the same
        // list, and sorting it twice changes nothing.
        if (auto& list = ownedLists[static_cast<size_t>(i)]) std::sort(list->begin(), list->end());
    }

    if (auto buttons =
            WorkshopPageLinks::part<display::DisplayObjectContainer>(window.get(), "buttons")) {
        for (int i = 0; i < SLOTS; ++i) {
            const Rect& r = BUTTONS[i];
            // A zero width marks the slots without a button of their own, here the heatsink and
            // the CPU fan.
            if (r.w == 0) continue;
            auto btn = std::make_shared<StdInvisBtn>(r.x, r.y, r.w, r.h);
            btn->setName(SLOT_NAMES[i]);
            buttons->addChild(btn);
        }
        // One listener on the container serves all its buttons; the handler tells them apart by
        // the slot name given to each above.
        buttons->addEventListener(display::MouseEvent::CLICK, this, &UpgradePage::selectComponent);
    }
    auto cycle = component
                     ? component->getChildByNameAs<display::MovieClip>("cycleThroughComponents")
                     : nullptr;
    auto stack = component
                     ? component->getChildByNameAs<display::MovieClip>("cpuStackSelectionButtons")
                     : nullptr;
    if (cycle) {
        prevItem = std::make_shared<StdInvisBtn>(0, 0, 40, 48);
        prevItem->setName("prevItem");
        cycle->addChild(prevItem);
        nextItem = std::make_shared<StdInvisBtn>(155, 0, 40, 48);
        nextItem->setName("nextItem");
        cycle->addChild(nextItem);
        // Stays hidden until selectSlot shows it, because the arrows need a chosen slot to act on.
        cycle->setVisible(false);
        cycle->addEventListener(display::MouseEvent::CLICK, this, &UpgradePage::cycleComponents);
    }
    if (stack) {
        const char* names[] = {"Core", "Heatsink", "CPUFan"};
        for (int i = 0; i < 3; ++i) {
            auto btn = std::make_shared<StdInvisBtn>(64 * i, 0, 48, 29);
            btn->setName(names[i]);
            stack->addChild(btn);
        }
        stack->setVisible(false);
        stack->addEventListener(display::MouseEvent::CLICK, this, &UpgradePage::selectfromCPUStack);
    }
    if (selector) selector->setVisible(false);
    addHomeButton();
    // Draws the parts as fitted before selectSlot adjusts which pieces of the processor stack are
    // visible.
    updateDiagram();
    // The page opens on its first slot, its part, arrows and guide on show: an empty frame
    // reads as broken.
    selectSlot(0);
    refreshSysStatsWindow();
    WorkshopPageLinks::offerHelp(this, "upgrades", "bottomRight");
}

// Each part's reference doubles as the frame label of its piece in the diagram. Pieces that are
// missing or are not movie clips are skipped.
void UpgradePage::updateDiagram() {
    for (int i = 0; i < SLOTS; ++i)
        if (auto part = std::dynamic_pointer_cast<display::MovieClip>(diagramPart(SLOT_NAMES[i])))
            part->gotoAndStop(currentUpgradeArray[static_cast<size_t>(i)]);
}

void UpgradePage::updateComponent(const std::string& reference) {
    auto component = windowPart("componentWindow");
    auto holder = component
                      ? component->getChildByNameAs<display::DisplayObjectContainer>("component")
                      : nullptr;
    if (!holder) return;
    // The old picture goes first, so a reference without a picture leaves the frame empty instead
    // of showing the previous part.
    holder->removeChildren();
    auto item = WorkshopPageLinks::itemPicture(reference, STOCK);
    if (!item) return;
    item->setScaleX(1.13);
    item->setScaleY(1.02);
    holder->addChild(item);
}

void UpgradePage::selectComponent(display::MouseEvent& click) {
    auto target = click.targetAs<display::DisplayObject>();
    auto buttons =
        WorkshopPageLinks::part<display::DisplayObjectContainer>(upgradeWindow().get(), "buttons");
    // Accepts only direct children of the button container, so a click on the container itself or
    // on something deeper is ignored.
    if (!target || !buttons || target->parent().get() != buttons.get()) return;
    const int slot = slotNamed(target->name());
    if (slot < 0) return;
    selectSlot(slot);
}

// The slot must be a valid index, as it is used unchecked. The slot's name also serves as the
// frame label of the component window and the guide box.
void UpgradePage::selectSlot(int slot) {
    const std::string name = SLOT_NAMES[slot];
    auto component = windowPart("componentWindow");
    if (!component) return;
    if (auto cycle = component->getChildByName("cycleThroughComponents")) cycle->setVisible(true);
    WorkshopPageLinks::setText(this, "upgradePageHeaderTF",
                               AllGameText::textOrEmpty("upgradePageHeader") + " : " + name);
    component->gotoAndStop(name);
    if (auto guide = windowPart("guideBox")) guide->gotoAndStop(name);
    startIndexForUpgrades = slot;
    updateComponent(currentUpgradeArray[static_cast<size_t>(slot)]);
    auto stack = component->getChildByName("cpuStackSelectionButtons");
    auto selector = component->getChildByNameAs<display::MovieClip>("selector");
    const bool core = name == "Core";
    if (core && selector) selector->gotoAndStop("Core");
    // Choosing the core hides the heatsink and the CPU fan in the diagram, leaving the core in
    // view. Any other slot makes all three visible again, undoing what an earlier core selection
    // hid.
    for (const char* part : {"Core", "Heatsink", "CPUFan"})
        if (auto p = diagramPart(part)) p->setVisible(!core || std::string(part) == "Core");
    if (stack) stack->setVisible(core);
    if (selector) selector->setVisible(core);
    // Remembers the part in the slot at the time it was chosen; refuse falls back on this value.
    previousSelectedComponent = currentUpgradeArray[static_cast<size_t>(slot)];
}

// Handles the three buttons shown for the core slot, which choose between core, heatsink and CPU
// fan.
void UpgradePage::selectfromCPUStack(display::MouseEvent& click) {
    auto target = click.targetAs<display::DisplayObject>();
    auto component = windowPart("componentWindow");
    auto stack = component ? component->getChildByName("cpuStackSelectionButtons") : nullptr;
    if (!target || !stack || target->parent().get() != stack.get()) return;
    const std::string name = target->name();
    if (name != "Core" && name != "Heatsink" && name != "CPUFan") return;
    for (const char* part : {"Core", "CPUFan", "Heatsink"})
        if (auto p = diagramPart(part)) p->setVisible(false);
    // The stack builds upwards: a heatsink needs a bought core, and a fan needs a bought heatsink.
    // Both tests read Kezmind, so they go by what is really fitted. A refusal returns before
    // updateCPUStack, so the arrows keep acting on the slot selected before.
    if (name == "Heatsink") {
        if (Kezmind::currentCore == STOCK)
            return WorkshopPageLinks::showKey(this, "upgradePageNeedCoreFirst");
    } else if (name == "CPUFan") {
        if (Kezmind::currentHeatsink == STOCK)
            return WorkshopPageLinks::showKey(this, "upgradePageNeedHeatsinkFirst");
        previousSelectedComponent = STOCK;
    }
    updateCPUStack(name);
}

// Moves the arrows and the picture to the named slot. The name must be a real slot, since the
// looked-up number is used as an index without a check; the caller lets through just the three
// stack names.
void UpgradePage::updateCPUStack(const std::string& slotName) {
    auto component = windowPart("componentWindow");
    if (auto selector =
            component ? component->getChildByNameAs<display::MovieClip>("selector") : nullptr)
        selector->gotoAndStop(slotName);
    if (auto p = diagramPart(slotName)) p->setVisible(true);
    startIndexForUpgrades = slotNamed(slotName);
    updateComponent(currentUpgradeArray[static_cast<size_t>(startIndexForUpgrades)]);
}

void UpgradePage::cycleComponents(display::MouseEvent& click) {
    auto target = click.targetAs<display::DisplayObject>();
    if (!target || startIndexForUpgrades < 0) return;
    const bool next = target == nextItem;
    // Both arrows share one listener, so the clicked object is compared with the two buttons and
    // anything else is ignored.
    if (!next && target != prevItem) return;
    const auto slot = static_cast<size_t>(startIndexForUpgrades);
    const auto& list = ownedLists[slot];
    const auto step =
        WorkshopSlotCycle::step(WorkshopSlotCycle::positionOf(list, currentUpgradeArray[slot]),
                                list, next ? "next" : "prev");
    // A negative position means the step ended on no owned part, so the slot goes back to stock.
    const std::string chosen = step.position < 0 ? STOCK : step.reference;
    currentUpgradeArray[slot] = chosen;
    // The new picture is drawn before updateCurrent, because a refusal in there draws the picture
    // of the part it puts back. In the other order the refused part would stay on show.
    updateComponent(chosen);
    updateCurrent(chosen);
    // Drawn after updateCurrent, which may have changed other slots too, such as clearing the
    // heatsink and fan along with the core.
    updateDiagram();
    if (auto kez = WorkshopPageLinks::kezOf(this)) kez->updateSystemStats();
    refreshSysStatsWindow();
}

// Changes only the working copy and the picture. Kezmind still has the earlier part at this point,
// as updateCurrent writes its fields after the checks.
void UpgradePage::refuse(int slot, const std::string& key) {
    WorkshopPageLinks::showKey(this, key);
    currentUpgradeArray[static_cast<size_t>(slot)] = previousSelectedComponent;
    updateComponent(previousSelectedComponent);
}

// Looks at every slot, not just the one that changed. The drive test reads Kezmind::currentHdd,
// which updateCurrent has not yet overwritten, so it goes by the drive fitted before this click.
void UpgradePage::checkForBiosOrHDDUpgradeRequirement(const std::string& reference) {
    for (int i = 0; i < SLOTS; ++i) {
        const std::string ref = currentUpgradeArray[static_cast<size_t>(i)];
        if (listHas(KezMain::upgradesRequiringBiosFlash, ref)) {
            if (!installed("Program06biosFlash"))
                refuse(i, "upgradePageUpgradeBiosFirst");
            else
                previousSelectedComponent = reference;
        } else if (listHas(KezMain::upgradesRequiringHdd, ref)) {
            // The driver test is reached only with a bought drive in place, so a missing drive is
            // reported first and a single message comes up for the slot.
            if (Kezmind::currentHdd == STOCK)
                refuse(i, "upgradePageNeedHDDFirst");
            else if (ref == "Comms004" && !installed("Program08drivers"))
                refuse(i, "upgradePageUpgradeDriversFirst");
        }
    }
}

void UpgradePage::updateCurrent(const std::string& reference) {
    auto& slots = currentUpgradeArray;
    checkForBiosOrHDDUpgradeRequirement(reference);
    // Taking the drive out is refused while programs are installed: the slot is refilled from
    // Kezmind, which still names the old drive. With no programs the drive goes, and the brain and
    // comms parts are reset to stock with it.
    if (slots[8] == STOCK) {
        if (!KezMain::installedProgramsArray.empty()) {
            WorkshopPageLinks::showKey(this, "upgradePageUninstallFirst");
            slots[8] = Kezmind::currentHdd;
            updateComponent(slots[8]);
        } else {
            Kezmind::currentHdd = STOCK;
            slots[1] = STOCK;
            slots[2] = STOCK;
        }
    } else {
        Kezmind::currentHdd = slots[8];
    }
    // These writes come after the drive step, so that parts it reset reach Kezmind as stock.
    Kezmind::currentDrawer = slots[0];
    Kezmind::currentBrain = slots[1];
    Kezmind::currentComms = slots[2];
    Kezmind::currentMem = slots[3];
    Kezmind::currentCore = slots[4];
    // Keeps the stack consistent from the bottom up: without a core neither heatsink nor fan can
    // stay, and without a heatsink the fan goes. If the heatsink is stepped to stock under a
    // fitted fan, slot 6 becomes stock as well.
    if (slots[4] == STOCK) {
        slots[5] = STOCK;
        slots[6] = STOCK;
    } else if (slots[5] == STOCK) {
        slots[6] = STOCK;
    }
    Kezmind::currentHeatsink = slots[5];
    Kezmind::currentCPUFan = slots[6];
    Kezmind::currentSYSTEMFan = slots[7];
    Kezmind::currentPower = slots[9];
}

void UpgradePage::refreshSysStatsWindow() {
    SystemStatsWindow::redraw(windowPart("statsWindow"), referenceWidth);
}

// Undoes the three listeners that setupMenu added, with the same event and handler pairs. The
// containers are looked up again by name, and a missing one is skipped.
void UpgradePage::removeListeners() {
    WorkshopPage::removeListeners();
    auto window = upgradeWindow();
    if (auto buttons =
            WorkshopPageLinks::part<display::DisplayObjectContainer>(window.get(), "buttons"))
        buttons->removeEventListener(display::MouseEvent::CLICK, this,
                                     &UpgradePage::selectComponent);
    auto component = windowPart("componentWindow");
    // The arrows and the stack buttons both sit inside the component window, so without it there
    // is nothing left to detach.
    if (!component) return;
    if (auto cycle = component->getChildByName("cycleThroughComponents"))
        cycle->removeEventListener(display::MouseEvent::CLICK, this, &UpgradePage::cycleComponents);
    if (auto stack = component->getChildByName("cpuStackSelectionButtons"))
        stack->removeEventListener(display::MouseEvent::CLICK, this,
                                   &UpgradePage::selectfromCPUStack);
}
