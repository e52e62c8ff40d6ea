/*
 * Lets the player pick an owned program and install or remove it, with
 * KezMain::installedProgramsArray as the record of what is installed. Set-up prepares the stats
 * window, reads the owned programs and marks their buttons. Selecting a program stores its
 * reference in pickedProgram and shows whichever action applies to it. The action handler then
 * checks the conditions and hands over to one method that changes the record, the buttons and the
 * stats together. Nothing can be installed or removed until a program has been picked.
 */
#include "IGM/workshop/InstallPage.h"

#include <algorithm>

#include "AllGameText.h"
#include "IGM/workshop/SystemStatsWindow.h"
#include "IGM/workshop/WorkshopPageLinks.h"
#include "IGM/workshop/WorkshopSlotCycle.h"
#include "KezMain.h"
#include "controllers/InventoryController.h"
#include "controllers/Kezmind.h"
#include "storeItems/StoreItem.h"

namespace {

bool listHas(const std::vector<std::string>& list, const std::string& ref) {
    return std::find(list.begin(), list.end(), ref) != list.end();
}

// Pairs of text field name and text key, written in one loop during set-up.
const char* const LABELS[9][2] = {{"installPageProgDefragTF", "installPageProgDefrag"},
                                  {"installPageProgMemTF", "installPageProgMem"},
                                  {"installPageProgSpaceTF", "installPageProgSpace"},
                                  {"installPageProgOClockTF", "installPageProgOClock"},
                                  {"installPageProgOptimizeTF", "installPageProgOptimize"},
                                  {"installPageProgBiosTF", "installPageProgBios"},
                                  {"installPageUpdateTF", "installPageUpdate"},
                                  {"installPageProgDriversTF", "installPageProgDrivers"},
                                  {"installPageProgDebugTF", "installPageProgDebug"}};

}  // namespace

InstallPage::InstallPage() : WorkshopPage(SYMBOL) {}

std::shared_ptr<display::MovieClip> InstallPage::programButtons() const {
    return getChildByNameAs<display::MovieClip>("programButtonsGreyed");
}

std::shared_ptr<display::MovieClip> InstallPage::actionGraphic() const {
    return getChildByNameAs<display::MovieClip>("installuninstallButtonsGFX");
}

void InstallPage::setupMenu() {
    WorkshopPageLinks::setKey(this, "installPageHeaderTF", "installPageHeader");
    WorkshopPageLinks::setKey(this, "installPageTipTF", "installPageTip");
    WorkshopPageLinks::setKey(this, "installPageSysStatsTF", "workShopStatsWindow_SysStats");
    WorkshopPageLinks::setKey(this, "installItemNotesTF", "installPage_notesInit");
    for (const auto& l : LABELS) WorkshopPageLinks::setKey(this, l[0], l[1]);
    writeActionLabels();
    if (auto gfx = actionGraphic()) gfx->setVisible(false);
    // The picture's frame shows once a program is picked: empty, it reads as a broken box.
    if (auto frame = getChildByName("programFrame")) frame->setVisible(false);
    auto stats = getChildByNameAs<display::MovieClip>("statsWindow");
    // The width returned here is the scale for later redraws, so this must come before the first
    // refresh of the stats window.
    referenceWidth = SystemStatsWindow::setUp(stats);

    // Read before the buttons are revealed below; selectProgram checks taps against this same
    // list.
    ownedPrograms = WorkshopSlotCycle::owned(2, 1, 0);

    // Both action buttons are invisible hit areas that start hidden, so neither can be pressed
    // before selectProgram shows the one that fits.
    installBtn = std::make_shared<StdInvisBtn>(214, 636, 80, 37);
    installBtn->setName("installBtn");
    installBtn->setVisible(false);
    addChild(installBtn);
    uninstallBtn = std::make_shared<StdInvisBtn>(308, 636, 80, 37);
    uninstallBtn->setName("uninstallBtn");
    uninstallBtn->setVisible(false);
    addChild(uninstallBtn);
    addHomeButton();
    if (auto buttons = programButtons())
        buttons->addEventListener(display::MouseEvent::CLICK, this, &InstallPage::selectProgram);
    installBtn->addEventListener(display::MouseEvent::CLICK, this, &InstallPage::programInstaller);
    uninstallBtn->addEventListener(display::MouseEvent::CLICK, this,
                                   &InstallPage::programInstaller);

    refreshSysStatsWindowOnPrograms();
    revealPurchasedPrograms();
    WorkshopPageLinks::offerHelp(this, "install", "bottomLeft");
}

void InstallPage::refreshSysStatsWindowOnPrograms() {
    SystemStatsWindow::redraw(getChildByNameAs<display::MovieClip>("statsWindow"), referenceWidth);
}

// Called again after the action graphic changes frame, because another frame may bring text fields
// that have not been filled yet.
void InstallPage::writeActionLabels() {
    auto gfx = actionGraphic();
    WorkshopPageLinks::setKey(gfx.get(), "installTF", "install");
    WorkshopPageLinks::setKey(gfx.get(), "uninstallTF", "uninstall");
}

// Works in two passes: first the programs are all covered and their tick boxes hidden, then the
// owned ones are opened. This lets it run again at any time without leftovers from an earlier
// state. Buttons absent from the artwork are skipped.
void InstallPage::revealPurchasedPrograms() {
    auto buttons = programButtons();
    if (!buttons) return;
    for (const char* ref : PROGRAMS) {
        auto btn = buttons->getChildByNameAs<display::DisplayObjectContainer>(ref);
        if (!btn) continue;
        if (auto cover = btn->getChildByName("innerGFX")) cover->setVisible(true);
        if (auto tick = btn->getChildByName("tickBox")) tick->setVisible(false);
    }
    if (!ownedPrograms) return;
    for (const std::string& ref : *ownedPrograms) {
        auto btn = buttons->getChildByNameAs<display::DisplayObjectContainer>(ref);
        if (!btn) continue;
        if (auto cover = btn->getChildByName("innerGFX")) cover->setVisible(false);
        if (auto tick = btn->getChildByName("tickBox")) tick->setVisible(true);
        // Frame 2 of the tick box stands for installed, frame 1 for owned but not installed.
        updateTickBox(ref, listHas(KezMain::installedProgramsArray, ref) ? 2 : 1);
    }
}

// Does nothing when the holder, the button or its tick box is missing.
void InstallPage::updateTickBox(const std::string& reference, int frame) {
    auto buttons = programButtons();
    auto btn =
        buttons ? buttons->getChildByNameAs<display::DisplayObjectContainer>(reference) : nullptr;
    if (auto tick = btn ? btn->getChildByNameAs<display::MovieClip>("tickBox") : nullptr)
        tick->gotoAndStop(frame);
}

// Climbs from the tapped artwork to the button, whose name is the program's reference. A tap that
// does not lead to a direct child of the holder, or that hits a program not owned, leaves the
// earlier pick in place.
void InstallPage::selectProgram(display::MouseEvent& click) {
    auto buttons = programButtons();
    auto target = click.targetAs<display::DisplayObject>();
    // The tap may land on a part of the button's artwork: the button is the holder's child.
    while (target && buttons && target->parent() && target->parent().get() != buttons.get())
        target = target->parent();
    if (!target || !buttons || target->parent().get() != buttons.get()) return;
    const std::string ref = target->name();
    if (!ownedPrograms || !listHas(*ownedPrograms, ref)) return;  // greyed: not owned
    pickedProgram = ref;
    if (auto holder = getChildByNameAs<display::DisplayObjectContainer>("programItem")) {
        // The old picture goes first, otherwise the pictures of successive picks would pile up in
        // the holder.
        holder->removeChildren();
        if (auto item = WorkshopPageLinks::itemPicture(ref, ref)) holder->addChild(item);
    }
    if (auto frame = getChildByName("programFrame")) frame->setVisible(true);
    auto gfx = actionGraphic();
    if (gfx) gfx->setVisible(true);
    std::string note;
    if (auto item = InventoryController::getInventoryItem(ref)) note = item->getThumbName();
    WorkshopPageLinks::setText(this, "installItemNotesTF", note);
    // Exactly one of the two actions is offered, depending on whether the program is in the
    // installed list.
    const bool isInstalled = listHas(KezMain::installedProgramsArray, ref);
    installBtn->setVisible(!isInstalled);
    uninstallBtn->setVisible(isInstalled);
    if (gfx) gfx->gotoAndStop(isInstalled ? "installed" : "uninstalled");
    writeActionLabels();
}

void InstallPage::messUpHDD() {
    // The 5 units of temporary files are added only if they still fit: with a maximum of 100, a
    // usage of 95 passes and 96 does not.
    if (Kezmind::currentHardDriveUsage + 5 <= KezMain::maxSpace) Kezmind::tempFiles += 5;
    // Fragmentation rises by 10 and stops at 100, so 85 becomes 95 and 95 becomes 100.
    Kezmind::fragmentation = Kezmind::fragmentation + 10 <= 100 ? Kezmind::fragmentation + 10 : 100;
}

// Serves both buttons and tells them apart by the identity of the click's target. Any other
// target, or an empty pick, returns before the drive is worn.
void InstallPage::programInstaller(display::MouseEvent& click) {
    auto target = click.targetAs<display::DisplayObject>();
    const bool install = target == installBtn;
    if ((!install && target != uninstallBtn) || pickedProgram.empty()) return;
    // Comes before the checks, so a press that is refused below wears the drive as well.
    messUpHDD();
    if (install) {
        // The fitted drive must be among the owned ones; this is tested before room, so a missing
        // drive gets its own message.
        auto drives = WorkshopSlotCycle::owned(2, 0, 2);
        if (!drives || !listHas(*drives, Kezmind::currentHdd)) {
            // The comparison is strict, so 30 units must fit with some left over: on a drive of
            // 1000, a usage of 969 passes and 970 does not.
            WorkshopPageLinks::showKey(this, "installPageNoHDD");
        } else if (Kezmind::currentHardDriveUsage + 30 < KezMain::maxSpace) {
            // A core speed of exactly 2000 is enough; 1999 is refused.
            if (picked("Program04overclock") && Kezmind::currentCoreSpeed < 2000)
                WorkshopPageLinks::showKey(this, "installPageTooSlow");
            else
                executeInstallUninstall(2, false, true);
        } else if (picked("Program03spaceSaver")) {
            // The space saver is exempt from the room test, so it can go onto a drive that is too
            // full for the other programs.
            executeInstallUninstall(2, false, true);
        } else {
            WorkshopPageLinks::showKey(this, "installPageNoRoom");
        }
    } else {
        Kezmind::undeletedRegEntries += 1;
        if (picked("Program06biosFlash")) {
            // Counts the parts in the system stats list that need the BIOS flash. One is enough to
            // block its removal, and the number is appended to the message, so two such parts end
            // it with 2.
            int needing = 0;
            for (const std::string& part : Kezmind::tempArrayForUpdatingSystemStats)
                if (listHas(KezMain::upgradesRequiringBiosFlash, part)) ++needing;
            if (needing > 0)
                WorkshopPageLinks::showMessage(
                    this,
                    AllGameText::textOrEmpty("installPageCantInstall") + std::to_string(needing));
            else
                executeInstallUninstall(1, true, false);
        } else if (picked("Program08drivers") && Kezmind::currentComms == "Comms004") {
            WorkshopPageLinks::showKey(this, "installPageRemoveComms");
        } else {
            executeInstallUninstall(1, true, false);
        }
    }
    writeActionLabels();
}

// The frame number also selects the operation: 2 installs and any other value removes. The callers
// pass 2 with only UNINSTALL shown, or 1 with only INSTALL shown. The tick box and the action
// graphic both move to that frame.
void InstallPage::executeInstallUninstall(int tickFrame, bool installShown, bool uninstallShown) {
    updateTickBox(pickedProgram, tickFrame);
    auto& installed = KezMain::installedProgramsArray;
    if (tickFrame == 2) {
        // Once only: a second entry would count the program's stats twice.
        if (!listHas(installed, pickedProgram)) installed.push_back(pickedProgram);
    } else {
        // Erases the first match only, which is enough because the branch above does not add a
        // program twice.
        auto it = std::find(installed.begin(), installed.end(), pickedProgram);
        if (it != installed.end()) installed.erase(it);
    }
    installBtn->setVisible(installShown);
    uninstallBtn->setVisible(uninstallShown);
    if (auto gfx = actionGraphic()) gfx->gotoAndStop(tickFrame);
    // The totals are recomputed after the list has changed and before the window is redrawn; in
    // another order the window would show the old figures.
    if (auto kez = WorkshopPageLinks::kezOf(this)) kez->updateSystemStats();
    refreshSysStatsWindowOnPrograms();
}

// Undoes the listeners added in setupMenu. The null checks let it run even if set-up has not
// created the buttons.
void InstallPage::removeListeners() {
    WorkshopPage::removeListeners();
    if (auto buttons = programButtons())
        buttons->removeEventListener(display::MouseEvent::CLICK, this, &InstallPage::selectProgram);
    if (installBtn)
        installBtn->removeEventListener(display::MouseEvent::CLICK, this,
                                        &InstallPage::programInstaller);
    if (uninstallBtn)
        uninstallBtn->removeEventListener(display::MouseEvent::CLICK, this,
                                          &InstallPage::programInstaller);
}
