/*
 * Steps the pet's six modification slots and switches its head nubs. The slots share one table
 * that links arrows, owned lists, positions and the worn references in KezMain, and set-up, clicks
 * and redraws all go through it. A click changes one slot, then refreshes the pictures, the
 * simulation's worn lists and the pet. The nubs run on a separate path: two hit areas set a flag
 * in Kezmind, and the toggle's frame is drawn from that flag.
 */
#include "IGM/workshop/ModifyPage.h"

#include "IGM/workshop/WorkshopPageLinks.h"
#include "IGM/workshop/WorkshopSlotCycle.h"
#include "KezMain.h"
#include "Miv.h"
#include "controllers/InventoryController.h"
#include "controllers/Kezmind.h"
#include "storeItems/StoreItem.h"

// Copies the references worn at construction; later arrow clicks write to KezMain rather than to
// these members.
ModifyPage::ModifyPage() : WorkshopPage(SYMBOL) {
    currentEyeMod = KezMain::eyeMod;
    currentHeadMod = KezMain::headMod;
    currentBodyMod = KezMain::bodyMod;
    currentWingMod = KezMain::wingMod;
    currentHaloMod = KezMain::haloMod;
    currentLegMod = KezMain::legMod;
}

// Built on demand from addresses, so the rows stay in step with the lists, positions and worn
// references they point to. Each row must pair a list with the KezMain reference of the same body
// part, because a step writes an entry of that list straight into that reference.
std::vector<WorkshopSlot> ModifyPage::slots() {
    return {
        {"eyeMBack", "eyeMFwd", 13, 217, "eyeModTF", "modifyEyeMod", &cosmetEyeMod,
         &KezMain::eyeMod, &startIndexEye, &currentEyeMod, "eyeItem"},
        {"headMBack", "headMFwd", 13, 322, "headModTF", "modifyHeadMod", &cosmetHeadMod,
         &KezMain::headMod, &startIndexHead, &currentHeadMod, "headItem"},
        {"bodyMBack", "bodyMFwd", 13, 427, "bodyModTF", "modifyBodyMod", &cosmetBodyMod,
         &KezMain::bodyMod, &startIndexBody, &currentBodyMod, "bodyItem"},
        {"wingMBack", "wingMFwd", 268, 217, "wingModTF", "modifyWingMod", &cosmetWingMod,
         &KezMain::wingMod, &startIndexWing, &currentWingMod, "wingItem"},
        {"haloMBack", "haloMFwd", 268, 322, "haloModTF", "modifyHaloMod", &cosmetHaloMod,
         &KezMain::haloMod, &startIndexHalo, &currentHaloMod, "haloItem"},
        {"legMBack", "legMFwd", 268, 427, "legModTF", "modifyLegMod", &cosmetLegMod,
         &KezMain::legMod, &startIndexLeg, &currentLegMod, "legItem"},
    };
}

std::shared_ptr<display::DisplayObjectContainer> ModifyPage::choosyButtons() const {
    return getChildByNameAs<display::DisplayObjectContainer>("choosyButtons");
}

std::shared_ptr<display::MovieClip> ModifyPage::nubsToggle() const {
    return getChildByNameAs<display::MovieClip>("nubsToggle");
}

// The order matters towards the end: the owned lists are filled before the starting positions are
// searched for, and the nubs switch is drawn last from the stored flag.
void ModifyPage::setupMenu() {
    WorkshopPageLinks::setKey(this, "modifyPageHeaderTF", "modifyPageHeader");
    for (const WorkshopSlot& s : slots()) WorkshopPageLinks::setKey(this, s.label, s.key);
    WorkshopPageLinks::setKey(this, "toggleNubsTF", "modifyToggleNubs");
    WorkshopPageLinks::setKey(this, "modifyPageTipTF", "modifyPageTip");
    WorkshopPageLinks::setKey(nubsToggle().get(), "modsOnTF", "on");
    WorkshopPageLinks::setKey(nubsToggle().get(), "modsOffTF", "off");

    auto group = choosyButtons();
    if (group) WorkshopSlotCycle::addArrows(*group, slots());
    // The nubs buttons are added to the page itself and not to choosyButtons, so their clicks do
    // not reach the arrow handler on that group.
    nubsOn = std::make_shared<StdInvisBtn>(105, 535, 108, 48);
    nubsOn->setName("nubsOn");
    addChild(nubsOn);
    nubsOff = std::make_shared<StdInvisBtn>(235, 535, 108, 48);
    nubsOff->setName("nubsOff");
    addChild(nubsOff);

    cosmetEyeMod = WorkshopSlotCycle::owned(1, 4, 1);
    cosmetHeadMod = WorkshopSlotCycle::owned(1, 1, 1);
    cosmetBodyMod = WorkshopSlotCycle::owned(1, 2, 1);
    cosmetWingMod = WorkshopSlotCycle::owned(1, 3, 1);
    cosmetHaloMod = WorkshopSlotCycle::owned(1, 0, 1);
    cosmetLegMod = WorkshopSlotCycle::owned(1, 5, 1);

    addHomeButton();
    nubsOn->addEventListener(display::MouseEvent::CLICK, this, &ModifyPage::onNubs);
    nubsOff->addEventListener(display::MouseEvent::CLICK, this, &ModifyPage::onNubs);
    if (group)
        group->addEventListener(display::MouseEvent::CLICK, this,
                                &ModifyPage::somethingNeedDoingAKA_CYCLE_ITEMS);
    checkStartingIndexs();
    // Passing null draws the switch from the stored flag without changing it.
    toggleHeadNubs(nullptr);
    WorkshopPageLinks::offerHelp(this, "mods", "topRight");
}

// Returns the new position and leaves the matching reference in placeHolderStringReference, which
// the click handler copies to the worn slot before another step can replace it.
int ModifyPage::setDecoarion(int position, const kez::RefListPtr& list,
                             const std::string& direction) {
    const auto s = WorkshopSlotCycle::step(position, list, direction);
    placeHolderStringReference = s.reference;
    return s.position;
}

// Looks up the worn items in the owned lists, then draws the slots, so the first arrow click steps
// on from what the pet is wearing.
void ModifyPage::checkStartingIndexs() {
    WorkshopSlotCycle::findPositions(slots());
    refreshSlots();
}

void ModifyPage::refreshSlots() {
    WorkshopSlotCycle::showWorn(*this, itemSlots, slots());
}

// Listens on the whole group and finds the slot by the name of the clicked child. A click that
// matches no arrow changes no slot, though the refresh below still runs.
void ModifyPage::somethingNeedDoingAKA_CYCLE_ITEMS(display::MouseEvent& click) {
    auto target = click.targetAs<display::DisplayObject>();
    auto group = choosyButtons();
    if (target && group && target->parent().get() == group.get()) {
        // The slot pointer below refers to an element of this vector, so the vector has to live
        // until the step is written.
        const auto all = slots();
        bool back = false;
        if (const WorkshopSlot* s = WorkshopSlotCycle::arrowOf(all, target->name(), back)) {
            *s->position = setDecoarion(*s->position, *s->list, back ? "prev" : "next");
            *s->worn = placeHolderStringReference;
        }
    }
    refreshSlots();
    // Follows the write to KezMain, so the worn lists are told of the new choice before the pet
    // updates.
    Kezmind::tellMIVWhatItsWearing();
    if (auto miv = WorkshopPageLinks::mivOf(this)) miv->updateCosmetics();
}

// Adapts the listener's reference argument to the pointer that toggleHeadNubs takes, where null
// means no click.
void ModifyPage::onNubs(display::MouseEvent& click) {
    toggleHeadNubs(&click);
}

void ModifyPage::toggleHeadNubs(display::MouseEvent* click) {
    if (click) {
        auto target = click->targetAs<display::DisplayObject>();
        // ON and OFF each set a fixed value instead of flipping the flag, so pressing the same
        // side twice changes nothing.
        if (target == nubsOn) Kezmind::headNubsOn = true;
        if (target == nubsOff) Kezmind::headNubsOn = false;
    }
    // The frame is chosen before the two labels are written, because the new frame may carry its
    // own text fields.
    if (auto toggle = nubsToggle()) {
        toggle->gotoAndStop(Kezmind::headNubsOn ? "nubsOn" : "nubsOff");
        WorkshopPageLinks::setKey(toggle.get(), "modsOnTF", "on");
        WorkshopPageLinks::setKey(toggle.get(), "modsOffTF", "off");
    }
}

// Mirrors the listeners added in setupMenu, after the base class has removed its own. Buttons that
// were not created are skipped.
void ModifyPage::removeListeners() {
    WorkshopPage::removeListeners();
    if (nubsOn) nubsOn->removeEventListener(display::MouseEvent::CLICK, this, &ModifyPage::onNubs);
    if (nubsOff)
        nubsOff->removeEventListener(display::MouseEvent::CLICK, this, &ModifyPage::onNubs);
    if (auto group = choosyButtons())
        group->removeEventListener(display::MouseEvent::CLICK, this,
                                   &ModifyPage::somethingNeedDoingAKA_CYCLE_ITEMS);
}
