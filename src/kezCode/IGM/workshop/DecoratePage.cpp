/*
 * Turns arrow clicks into changes of what the pet wears. A table of slots ties arrows, labels,
 * owned lists, ring positions and the worn references in KezMain together, and the set-up, the
 * click handler and the redraw all work from it. Set-up fills the owned lists first and then looks
 * up where the worn items stand in them. A click steps one slot, writes the new reference through
 * the table, redraws the pictures and passes the result on to the simulation and the pet.
 */
#include "IGM/workshop/DecoratePage.h"

#include "IGM/workshop/WorkshopPageLinks.h"
#include "IGM/workshop/WorkshopSlotCycle.h"
#include "KezMain.h"
#include "Miv.h"
#include "controllers/InventoryController.h"
#include "controllers/Kezmind.h"
#include "storeItems/StoreItem.h"

// Takes the page's own copies of the worn references as they stand when it is built; the click
// handler writes to KezMain and not to these copies.
DecoratePage::DecoratePage() : WorkshopPage(SYMBOL) {
    currentHaloColour = KezMain::haloColour;
    currentHeadColour = KezMain::headColour;
    currentWingColour = KezMain::wingColour;
    currentBodyColour = KezMain::bodyColour;
    currentEyeColour = KezMain::currentEyeColour;
    currentLWingDecal = KezMain::wingDecalLeft;
    currentRWingDecal = KezMain::wingDecalRight;
    currentBodyDecal = KezMain::bodyDecal;
}

// The rows hold addresses of members and of KezMain's statics, not values, so a table built anew
// on each call still reads and changes the live state. It must not outlive the page. Both wing
// decal rows share wingDecalArray but keep separate positions, so left and right step
// independently.
std::vector<WorkshopSlot> DecoratePage::slots() {
    return {
        {"haloCBack", "haloCFwd", 13, 217, "haloColourTF", "decoHaloColourTF", &cosmetHaloColours,
         &KezMain::haloColour, &startIndexHalo, &currentHaloColour, "haloItem"},
        {"headCBack", "headCFwd", 13, 322, "headColourTF", "decoHeadColourTF", &cosmetHeadColours,
         &KezMain::headColour, &startIndexHead, &currentHeadColour, "headItem"},
        {"wingCBack", "wingCFwd", 13, 427, "wingColourTF", "decoWingColourTF", &cosmetWingColours,
         &KezMain::wingColour, &startIndexWing, &currentWingColour, "wingItem"},
        {"bodyCBack", "bodyCFwd", 13, 532, "bodyColourTF", "decoBodyColourTF", &cosmetBodyColours,
         &KezMain::bodyColour, &startIndexBody, &currentBodyColour, "bodyItem"},
        {"eyeCBack", "eyeCFwd", 268, 217, "eyeColourTF", "decoEyeColourTF", &cosmetEyeColours,
         &KezMain::currentEyeColour, &startIndexEyeColour, &currentEyeColour, "eyeItem"},
        {"lWingDBack", "lWingDFwd", 268, 322, "lWingDecalTF", "decoLWingDecalTF", &wingDecalArray,
         &KezMain::wingDecalLeft, &startIndexLWingDecal, &currentLWingDecal, "lWingItem"},
        {"rWingDBack", "rWingDFwd", 268, 427, "rWingDecalTF", "decoRWingDecalTF", &wingDecalArray,
         &KezMain::wingDecalRight, &startIndexRWingDecal, &currentRWingDecal, "rWingItem"},
        {"bodyDBack", "bodyDFwd", 268, 532, "bodyDecalTF", "decoBodyDecalTF", &decalArray,
         &KezMain::bodyDecal, &startIndexBodyDecal, &currentBodyDecal, "bodyItemD"},
    };
}

std::shared_ptr<display::DisplayObjectContainer> DecoratePage::choosyButtons() const {
    return getChildByNameAs<display::DisplayObjectContainer>("choosyButtons");
}

void DecoratePage::setupMenu() {
    WorkshopPageLinks::setKey(this, "workshopMenuBtnHomeTF", "home");
    WorkshopPageLinks::setKey(this, "decoratePageHeaderTF", "decoratePageHeader");
    for (const WorkshopSlot& s : slots()) WorkshopPageLinks::setKey(this, s.label, s.key);
    WorkshopPageLinks::setKey(this, "decoratePageTipTF", "decoTip");

    // The arrows can be added while the owned lists are still unfilled, because the table carries
    // only the addresses of those lists.
    auto group = choosyButtons();
    if (group) WorkshopSlotCycle::addArrows(*group, slots());
    cosmetHaloColours = WorkshopSlotCycle::owned(0, 0, 0);
    cosmetHeadColours = WorkshopSlotCycle::owned(0, 1, 0);
    cosmetBodyColours = WorkshopSlotCycle::owned(0, 2, 0);
    decalArray = WorkshopSlotCycle::owned(0, 2, 1);
    cosmetWingColours = WorkshopSlotCycle::owned(0, 3, 0);
    wingDecalArray = WorkshopSlotCycle::owned(0, 3, 1);
    cosmetEyeColours = WorkshopSlotCycle::owned(0, 4, 0);

    addHomeButton();
    if (group) {
        group->addEventListener(display::MouseEvent::CLICK, this,
                                &DecoratePage::somethingNeedDoingAKA_CYCLE_ITEMS);
    }
    // Has to follow the owned lists above, since a worn reference is searched for in them to find
    // its position.
    checkStartingIndexs();
    WorkshopPageLinks::offerHelp(this, "cosmetics", "topRight");
}

// Gives back two results: the new position as the return value and the reference in
// placeHolderStringReference. The next step overwrites that member, so a caller must read it
// straight away.
int DecoratePage::setDecoarion(int position, const kez::RefListPtr& list,
                               const std::string& direction) {
    const auto s = WorkshopSlotCycle::step(position, list, direction);
    placeHolderStringReference = s.reference;
    return s.position;
}

void DecoratePage::checkStartingIndexs() {
    WorkshopSlotCycle::findPositions(slots());
    refreshSlots();
}

void DecoratePage::refreshSlots() {
    WorkshopSlotCycle::showWorn(*this, itemSlots, slots());
}

// One listener on the group serves all the arrows. Only a direct child of the group whose name
// matches an arrow in the table changes a slot; other clicks just redraw what is already worn.
void DecoratePage::somethingNeedDoingAKA_CYCLE_ITEMS(display::MouseEvent& click) {
    auto target = click.targetAs<display::DisplayObject>();
    auto group = choosyButtons();
    if (target && group && target->parent().get() == group.get()) {
        // Kept in a local because the slot pointer found below points into this vector.
        const auto all = slots();
        bool back = false;
        if (const WorkshopSlot* s = WorkshopSlotCycle::arrowOf(all, target->name(), back)) {
            *s->position = setDecoarion(*s->position, *s->list, back ? "prev" : "next");
            *s->worn = placeHolderStringReference;
            // The eye colour is stored twice, as a reference and as a colour value, so the value
            // must follow the reference. A reference at index 3 of eyeColoursRefArray picks
            // eyeColours[3]; if it is not found or lies past the end of eyeColours, the old tint
            // stays.
            if (s->worn == &KezMain::currentEyeColour) {
                const int tint = WorkshopSlotCycle::positionOf(
                    std::make_shared<kez::RefList>(KezMain::eyeColoursRefArray),
                    placeHolderStringReference);
                if (tint >= 0 && static_cast<size_t>(tint) < KezMain::eyeColours.size()) {
                    eyeTint = tint;
                    KezMain::eyeColour = KezMain::eyeColours[static_cast<size_t>(tint)];
                }
            }
        }
    }
    refreshSlots();
    // Runs after the new reference is in KezMain, and before the pet on screen is asked to update.
    Kezmind::tellMIVWhatItsWearing();
    if (auto miv = WorkshopPageLinks::mivOf(this)) miv->updateCosmetics();
}

void DecoratePage::removeListeners() {
    WorkshopPage::removeListeners();
    if (auto group = choosyButtons())
        group->removeEventListener(display::MouseEvent::CLICK, this,
                                   &DecoratePage::somethingNeedDoingAKA_CYCLE_ITEMS);
}
