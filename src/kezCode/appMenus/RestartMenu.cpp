/*
 * Leads the player through two steps and then wipes the saved game. configurePositions switches
 * between the steps by moving panels and buttons in and out of view, so the pieces are built once
 * and reused. The confirm handler runs a fixed sequence: listeners off, pet timers stopped, sound
 * and music turned off, save reset, and last a bubbling event that announces the reset.
 */
#include "appMenus/RestartMenu.h"

#include "AllGameText.h"
#include "KezMain.h"
#include "appMenus/PetHost.h"
#include "controllers/Kezmind.h"
#include "controllers/SFXController.h"
#include "controllers/SaveLoadController.h"
#include "display/TextField.h"
#include "reuse/DIYGCClass.h"
#include "reuse/GameSymbols.h"

RestartMenu::RestartMenu() : AppMenuSub(GameSymbols::timeline("RestartMenu")) {
    setupBaseMenu();
    setupText();
    setupBoxes();
    // Needs the buttons from setupBoxes, and parks the second step before the menu is first seen.
    configurePositions(1);
}

void RestartMenu::setupText() {
    setLabel("restartHeaderTF", "restartHeader");
    auto setIn = [](const std::shared_ptr<display::DisplayObjectContainer>& panel,
                    const char* field, const char* key) {
        if (!panel) return;
        if (auto tf = panel->getChildByNameAs<display::TextField>(field))
            tf->setHtmlText(AllGameText::textOrEmpty(key));
    };
    auto warning = getChildByNameAs<display::DisplayObjectContainer>("deleteWarning");
    setIn(warning, "deleteWarningTF", "deleteWarning");
    setIn(warning, "deleteTF", "restartDelete");
    auto confirm = getChildByNameAs<display::DisplayObjectContainer>("confirmDelete");
    setIn(confirm, "confirmDeleteTF", "confirmDelete");
    setIn(confirm, "confirmDeleteBTNTF", "restartConfirmDelete");
    setIn(confirm, "canceDeleteBTNTF", "restartCancelDelete");
}

void RestartMenu::setupBoxes() {
    if (auto p = getChildByName("deleteWarning")) p->setY(470);
    if (auto p = getChildByName("confirmDelete")) p->setY(470);
    // The three rectangles share one row at y 573: delete covers x 146 to 336, cancel 38 to 228
    // and confirm 250 to 440. Delete overlaps both others, so the two steps must not be in view
    // together.
    deleteMIV = addChild(std::make_shared<StdInvisBtn>(146, 573, 190, 45));
    deleteMIV->setName("deleteMIV");
    cancelDeleteBtn = addChild(std::make_shared<StdInvisBtn>(38, 573, 190, 45));
    cancelDeleteBtn->setName("cancelDeleteBtn");
    confirmDeleteBtn = addChild(std::make_shared<StdInvisBtn>(250, 573, 190, 45));
    confirmDeleteBtn->setName("confirmDeleteBtn");
    deleteMIV->addEventListener(display::MouseEvent::CLICK, this, &RestartMenu::delMIVFunc);
    cancelDeleteBtn->addEventListener(display::MouseEvent::CLICK, this,
                                      &RestartMenu::cancelDelFunc);
    confirmDeleteBtn->addEventListener(display::MouseEvent::CLICK, this,
                                       &RestartMenu::confirmDelFunc);
}

void RestartMenu::cancelDelFunc(display::MouseEvent&) {
    configurePositions(1);
}

void RestartMenu::delMIVFunc(display::MouseEvent&) {
    configurePositions(2);
}

void RestartMenu::confirmDelFunc(display::MouseEvent&) {
    // The wipe is final: a second tap before the screen goes must not run it again.
    removeListeners();
    // The game screen brings its icons back first; it is about to go altogether.
    display::Event toggle(TOGGLE_MENU_ICONS, true);
    // Sent while the menu still hangs in the display tree, since a bubbling event reaches the game
    // screen through the parents.
    dispatchEvent(toggle);
    auto holder = parent();
    // The screen is looked for two levels up, as the parent of the container that holds this menu.
    // A screen that is no PetHost, or one without a pet, just skips the timer stop.
    auto screen = holder ? holder->parent() : nullptr;
    if (auto host = std::dynamic_pointer_cast<PetHost>(screen))
        if (auto pet = host->petSimulation()) pet->stopMIVTimers();
    DIYGCClass::properlyStopMCs(this);
    KezMain::gameOver = true;  // before the reset, so the wiped save already holds it
    // Silence before the reset too: the start-up that follows takes the player's settings back
    // from the save, and the next pet is to start with sound and music off.
    SFXController::updateSoundStates(KezMain::STRING_FOR_SOUND_OFF);
    SFXController::updateSoundStates(KezMain::STRING_FOR_MUSIC_OFF);
    SaveLoadController().resetKezSO("wipe");
    // Cleared before the reset event goes out, so its listeners do not find the old game's channel
    // here.
    KezMain::BGM_SoundChannel = nullptr;
    display::Event reset(KezMain::EVENT_FOR_DELETION_RESET, true);
    dispatchEvent(reset);
}

void RestartMenu::configurePositions(int step) {
    // Any step but 2 shows the warning, so an unexpected number falls back to the step that
    // deletes nothing.
    const bool warn = step != 2;
    if (auto p = getChildByName("deleteWarning")) p->setX(warn ? 0 : OFF_SCREEN_X);
    if (deleteMIV) deleteMIV->setX(warn ? 146 : OFF_SCREEN_X);
    if (auto p = getChildByName("confirmDelete")) p->setX(warn ? OFF_SCREEN_X : 41);
    // Parked at -580, a rectangle 190 wide ends at -390, wholly left of x 0.
    if (cancelDeleteBtn) cancelDeleteBtn->setX(warn ? OFF_SCREEN_X : 38);
    if (confirmDeleteBtn) confirmDeleteBtn->setX(warn ? OFF_SCREEN_X : 250);
}

void RestartMenu::removeListeners() {
    using display::MouseEvent;
    if (cancelDeleteBtn)
        cancelDeleteBtn->removeEventListener(MouseEvent::CLICK, this, &RestartMenu::cancelDelFunc);
    if (confirmDeleteBtn)
        confirmDeleteBtn->removeEventListener(MouseEvent::CLICK, this,
                                              &RestartMenu::confirmDelFunc);
    if (deleteMIV)
        deleteMIV->removeEventListener(MouseEvent::CLICK, this, &RestartMenu::delMIVFunc);
    AppMenuSub::removeListeners();
}
