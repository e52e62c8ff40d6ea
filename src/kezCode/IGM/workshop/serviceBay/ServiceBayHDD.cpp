/*
 * Runs a small monitor with three views, for clean-up, defragmentation and registry, each with a
 * tab and a run button. navHDDMonitor switches the view, brings the matching run button into place
 * and refreshes what is drawn. The run handlers share one pattern: check the kit count, pay a
 * bonus if the old value was high enough, reset the value, spend the kit and refresh. Nothing here
 * holds the player, so the back button leaves at once.
 */
#include "IGM/workshop/serviceBay/ServiceBayHDD.h"

#include <cmath>

#include "IGM/workshop/serviceBay/ServiceBayPage.h"
#include "KezMain.h"
#include "Miv.h"
#include "controllers/Kezmind.h"
#include "display/TextField.h"
#include "reuse/TextJoins.h"

using display::MouseEvent;

namespace {

// A null name leaves the button unnamed, which suits the run buttons: each has its own handler,
// while the tabs share one that reads the name.
std::shared_ptr<StdInvisBtn> control(const char* name, double x, double y, double w, double h) {
    auto b = std::make_shared<StdInvisBtn>(x, y, w, h);
    if (name) b->setName(name);
    return b;
}

// Frame number for a share; below 1 is the first frame.
int shareFrame(kez::Number part, kez::Number whole) {
    // Covers a total of zero, which would otherwise be divided by.
    if (!(whole > 0)) return 1;
    // For example, 30 of 120 gives frame 25, while 1 of 200 gives 0.5, is floored to 0 and raised
    // to 1.
    return std::max(1, static_cast<int>(std::floor(part / whole * 100)));
}

// Searches depth first and returns the first pet found, or null. The depth bounds the search: 3
// covers the node itself and three levels below it. A container named holderIGM is not entered, so
// what lies under it is left out of the search.
Miv* findPet(display::DisplayObject* node, int depth) {
    if (!node || depth < 0) return nullptr;
    if (auto* pet = dynamic_cast<Miv*>(node)) return pet;
    auto* holder = node->asContainer();
    if (!holder || node->name() == "holderIGM") return nullptr;
    for (int i = 0; i < holder->numChildren(); ++i)
        if (auto* pet = findPet(holder->getChildAt(i).get(), depth - 1)) return pet;
    return nullptr;
}

}  // namespace

ServiceBayHDD::ServiceBayHDD() : ServiceBayScreen(SYMBOL) {}

std::shared_ptr<display::MovieClip> ServiceBayHDD::hddScreens() const {
    auto asset = getChildByNameAs<display::MovieClip>("asset");
    return asset ? asset->getChildByNameAs<display::MovieClip>("hddScreens") : nullptr;
}

// Finds a part directly on the monitor by name. It gives null if the monitor or the part is
// missing, and the refresh methods then skip that part.
std::shared_ptr<display::DisplayObject> ServiceBayHDD::viewPart(const std::string& name) const {
    auto monitor = hddScreens();
    return monitor ? monitor->getChildByName(name) : nullptr;
}

void ServiceBayHDD::setupMenu() {
    addBadges(228, 289, 350);
    // The tab names double as the monitor's frame labels, as navHDDMonitor passes them to
    // gotoAndStop; renaming one means changing the label and the comparisons there too.
    tabClean = control("clean", -19, 275, 46, 37);
    tabDefrag = control("defrag", 33, 275, 46, 37);
    tabRegistry = control("registry", 90, 275, 46, 37);
    // Run buttons out of use are moved to PARKED_X instead of being hidden. Clean-up starts in
    // place because the monitor opens on that view.
    runCleanup = control(nullptr, RUN_X, 233, 135, 35);
    runDefrag = control(nullptr, PARKED_X, 215, 135, 35);
    runRegistry = control(nullptr, PARKED_X, 215, 135, 35);
    if (auto monitor = hddScreens()) {
        monitor->gotoAndStop("clean");
        for (const auto& b : {tabClean, tabDefrag, tabRegistry, runCleanup, runDefrag, runRegistry})
            monitor->addChild(b);
    }
    addBackAndTip("serviceBayTipHDD");
    backBtn->addEventListener(MouseEvent::CLICK, this, &ServiceBayHDD::onBack);
    if (auto* p = page()) {
        p->refreshSysStatsWindowOnService();
        // The slot numbers bind each kit to a count: defrag to count1, clean-up to count2 and
        // registry to count3. The run handlers check and spend by the same numbers.
        p->refreshCount(1, DEFRAG_KIT);
        p->refreshCount(2, CLEANUP_KIT);
        p->refreshCount(3, REGISTRY_KIT);
    }
    // Must follow the creation of the buttons, since addHDDListeners uses them without a null
    // check.
    addHDDListeners();
    refereshPieDiag();
}

void ServiceBayHDD::addHDDListeners() {
    for (const auto& tab : {tabClean, tabDefrag, tabRegistry})
        tab->addEventListener(MouseEvent::CLICK, this, &ServiceBayHDD::navHDDMonitor);
    runCleanup->addEventListener(MouseEvent::CLICK, this, &ServiceBayHDD::runCleanupProg);
    runDefrag->addEventListener(MouseEvent::CLICK, this, &ServiceBayHDD::defragHDD);
    runRegistry->addEventListener(MouseEvent::CLICK, this, &ServiceBayHDD::clearRegEntries);
}

void ServiceBayHDD::navHDDMonitor(MouseEvent& click) {
    auto tab = click.currentTargetAs<display::DisplayObject>();
    auto monitor = hddScreens();
    if (!tab || !monitor) return;
    const std::string view = tab->name();
    monitor->gotoAndStop(view);
    // All three are parked first, so that just the button of the chosen view is moved back in,
    // whichever one was there before.
    for (const auto& run : {runCleanup, runDefrag, runRegistry}) run->setX(PARKED_X);
    if (view == "clean") {
        // The refresh comes after gotoAndStop, so the parts are looked up on the view now shown. A
        // name other than clean or defrag is treated as the registry view.
        runCleanup->setX(RUN_X);
        refereshPieDiag();
    } else if (view == "defrag") {
        runDefrag->setX(RUN_X);
        refreshDefragGrid();
    } else {
        runRegistry->setX(RUN_X);
        refreshUnusedEntries();
    }
    if (auto* p = page()) p->refreshSysStatsWindowOnService();
}

// Draws usage and temporary files as shares of the whole space and writes the free space beside
// the total. With 150 of 200 in use, the used part goes to frame 75 and the text reads 50 / 200.
void ServiceBayHDD::refereshPieDiag() {
    if (auto used = std::dynamic_pointer_cast<display::MovieClip>(viewPart("used")))
        used->gotoAndStop(shareFrame(Kezmind::currentHardDriveUsage, KezMain::maxSpace));
    if (auto temp = std::dynamic_pointer_cast<display::MovieClip>(viewPart("temp")))
        temp->gotoAndStop(shareFrame(Kezmind::tempFiles, KezMain::maxSpace));
    if (auto box = std::dynamic_pointer_cast<display::TextField>(viewPart("textBox")))
        box->setText(
            TextJoins::numberText(std::floor(KezMain::maxSpace - Kezmind::currentHardDriveUsage)) +
            " / " + TextJoins::numberText(std::floor(KezMain::maxSpace)));
}

// One frame stands for ten points: 57 gives frame 5, and values under 10 give frame 1.
void ServiceBayHDD::refreshDefragGrid() {
    if (auto grid = std::dynamic_pointer_cast<display::MovieClip>(viewPart("defragGrid")))
        grid->gotoAndStop(std::max(1, static_cast<int>(std::floor(Kezmind::fragmentation / 10))));
}

void ServiceBayHDD::refreshUnusedEntries() {
    if (auto box = std::dynamic_pointer_cast<display::TextField>(viewPart("regEntries")))
        box->setText(std::to_string(Kezmind::undeletedRegEntries));
}

// Clears the temporary files, then has the pet's stats worked out anew before the pie is drawn,
// because the pie reads the stored drive usage.
void ServiceBayHDD::runCleanupProg(MouseEvent&) {
    auto* p = page();
    if (!p) return;
    if (p->count2 <= 0) {
        showMessage("servicePageNeedSpaceSaver");
        return;
    }
    // Tested before the reset: 51 pays and 50 does not.
    if (Kezmind::tempFiles > 50) payBonus(KezMain::BONUS_DATABITS_FOR_HDD);
    Kezmind::tempFiles = 0;
    spendKit(CLEANUP_KIT, 2);
    // The drive usage counts the temporary files only at a recomputation of the stats.
    auto* ancestor = static_cast<display::DisplayObject*>(this);
    // Climbs at most six parents to get a starting point for findPet. If the chain ends sooner the
    // pointer is null, findPet returns null and the recomputation is skipped.
    for (int i = 0; i < 6 && ancestor; ++i) ancestor = ancestor->parentRaw();
    if (auto* pet = findPet(ancestor, 3); pet && pet->Kez) pet->Kez->updateSystemStats();
    refereshPieDiag();
    p->refreshSysStatsWindowOnService();
}

void ServiceBayHDD::defragHDD(MouseEvent&) {
    auto* p = page();
    if (!p) return;
    if (p->count1 <= 0) {
        showMessage("servicePageNeedDefrag");
        return;
    }
    // Read before the reset to 0, and paid only above 35. The kit is spent whether or not the
    // bonus was earned.
    if (Kezmind::fragmentation > 35) payBonus(KezMain::BONUS_DATABITS_FOR_HDD);
    Kezmind::fragmentation = 0;
    spendKit(DEFRAG_KIT, 1);
    refreshDefragGrid();
    p->refreshSysStatsWindowOnService();
}

// Same order as the other two runs, with slot 3 and a bonus from 11 entries upwards.
void ServiceBayHDD::clearRegEntries(MouseEvent&) {
    auto* p = page();
    if (!p) return;
    if (p->count3 <= 0) {
        showMessage("servicePageNeedRegClean");
        return;
    }
    if (Kezmind::undeletedRegEntries > 10) payBonus(KezMain::BONUS_DATABITS_FOR_HDD);
    Kezmind::undeletedRegEntries = 0;
    spendKit(REGISTRY_KIT, 3);
    refreshUnusedEntries();
    p->refreshSysStatsWindowOnService();
}

void ServiceBayHDD::onBack(MouseEvent&) {
    if (auto* p = page()) p->gotoServiceMenu(nullptr);
}

// Each button is checked first, since the buttons exist only once setupMenu has made them.
void ServiceBayHDD::removeListeners() {
    if (backBtn) backBtn->removeEventListener(MouseEvent::CLICK, this, &ServiceBayHDD::onBack);
    for (const auto& tab : {tabClean, tabDefrag, tabRegistry})
        if (tab) tab->removeEventListener(MouseEvent::CLICK, this, &ServiceBayHDD::navHDDMonitor);
    if (runCleanup)
        runCleanup->removeEventListener(MouseEvent::CLICK, this, &ServiceBayHDD::runCleanupProg);
    if (runDefrag)
        runDefrag->removeEventListener(MouseEvent::CLICK, this, &ServiceBayHDD::defragHDD);
    if (runRegistry)
        runRegistry->removeEventListener(MouseEvent::CLICK, this, &ServiceBayHDD::clearRegEntries);
}
