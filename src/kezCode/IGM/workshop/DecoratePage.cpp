#include "IGM/workshop/DecoratePage.h"

#include "IGM/workshop/WorkshopPageLinks.h"
#include "IGM/workshop/WorkshopSlotCycle.h"
#include "KezMain.h"
#include "Miv.h"
#include "controllers/InventoryController.h"
#include "controllers/Kezmind.h"
#include "storeItems/StoreItem.h"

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

std::vector<DecoratePage::Slot> DecoratePage::slots() {
    return {
        {"haloCBack", "haloCFwd", 13, 217, "haloColourTF", "decoHaloColourTF", &cosmetHaloColours,
         &KezMain::haloColour, &startIndexHalo, &currentHaloColour},
        {"headCBack", "headCFwd", 13, 322, "headColourTF", "decoHeadColourTF", &cosmetHeadColours,
         &KezMain::headColour, &startIndexHead, &currentHeadColour},
        {"wingCBack", "wingCFwd", 13, 427, "wingColourTF", "decoWingColourTF", &cosmetWingColours,
         &KezMain::wingColour, &startIndexWing, &currentWingColour},
        {"bodyCBack", "bodyCFwd", 13, 532, "bodyColourTF", "decoBodyColourTF", &cosmetBodyColours,
         &KezMain::bodyColour, &startIndexBody, &currentBodyColour},
        {"eyeCBack", "eyeCFwd", 268, 217, "eyeColourTF", "decoEyeColourTF", &cosmetEyeColours,
         &KezMain::currentEyeColour, &startIndexEyeColour, &currentEyeColour},
        {"lWingDBack", "lWingDFwd", 268, 322, "lWingDecalTF", "decoLWingDecalTF", &wingDecalArray,
         &KezMain::wingDecalLeft, &startIndexLWingDecal, &currentLWingDecal},
        {"rWingDBack", "rWingDFwd", 268, 427, "rWingDecalTF", "decoRWingDecalTF", &wingDecalArray,
         &KezMain::wingDecalRight, &startIndexRWingDecal, &currentRWingDecal},
        {"bodyDBack", "bodyDFwd", 268, 532, "bodyDecalTF", "decoBodyDecalTF", &decalArray,
         &KezMain::bodyDecal, &startIndexBodyDecal, &currentBodyDecal},
    };
}

std::shared_ptr<display::DisplayObjectContainer> DecoratePage::choosyButtons() const {
    return getChildByNameAs<display::DisplayObjectContainer>("choosyButtons");
}

void DecoratePage::setupMenu() {
    WorkshopPageLinks::setKey(this, "workshopMenuBtnHomeTF", "home");
    WorkshopPageLinks::setKey(this, "decoratePageHeaderTF", "decoratePageHeader");
    for (const Slot& s : slots()) WorkshopPageLinks::setKey(this, s.label, s.key);
    WorkshopPageLinks::setKey(this, "decoratePageTipTF", "decoTip");

    auto group = choosyButtons();
    if (group) {
        for (const Slot& s : slots()) {
            auto back = std::make_shared<StdInvisBtn>(s.x, s.y, 45, 45);
            back->setName(s.back);
            group->addChild(back);
            auto fwd = std::make_shared<StdInvisBtn>(s.x == 13 ? 130 : 384, s.y, 45, 45);
            fwd->setName(s.fwd);
            group->addChild(fwd);
        }
    }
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
    checkStartingIndexs();
    WorkshopPageLinks::offerHelp(this, "cosmetics", "topRight");
}

int DecoratePage::setDecoarion(int position, const kez::RefListPtr& list,
                               const std::string& direction) {
    const auto s = WorkshopSlotCycle::step(position, list, direction);
    placeHolderStringReference = s.reference;
    return s.position;
}

void DecoratePage::checkStartingIndexs() {
    for (const Slot& s : slots()) *s.position = WorkshopSlotCycle::positionOf(*s.list, *s.current);
    refreshSlots();
}

std::string* DecoratePage::wornField(const std::string& holder) {
    if (holder == "haloItem") return &KezMain::haloColour;
    if (holder == "headItem") return &KezMain::headColour;
    if (holder == "bodyItem") return &KezMain::bodyColour;
    if (holder == "wingItem") return &KezMain::wingColour;
    if (holder == "bodyItemD") return &KezMain::bodyDecal;
    if (holder == "rWingItem") return &KezMain::wingDecalRight;
    if (holder == "lWingItem") return &KezMain::wingDecalLeft;
    if (holder == "eyeItem") return &KezMain::currentEyeColour;
    return nullptr;
}

void DecoratePage::refreshSlots() {
    for (const std::string& name : itemSlots) {
        auto holder = getChildByNameAs<display::DisplayObjectContainer>(name);
        const std::string* worn = wornField(name);
        if (!holder || !worn) continue;
        // A reference the game does not know (an old saved game) shows as nothing worn.
        auto item = WorkshopPageLinks::itemPicture(*worn, KezMain::UNMODIFIED_STRING);
        holder->removeChildren();
        if (item) holder->addChild(item);
    }
}

void DecoratePage::somethingNeedDoingAKA_CYCLE_ITEMS(display::MouseEvent& click) {
    auto target = click.targetAs<display::DisplayObject>();
    auto group = choosyButtons();
    if (target && group && target->parent().get() == group.get()) {
        for (const Slot& s : slots()) {
            const bool back = target->name() == s.back;
            if (!back && target->name() != s.fwd) continue;
            *s.position = setDecoarion(*s.position, *s.list, back ? "prev" : "next");
            *s.worn = placeHolderStringReference;
            if (s.worn == &KezMain::currentEyeColour) {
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
    Kezmind::tellMIVWhatItsWearing();
    if (auto miv = WorkshopPageLinks::mivOf(this)) miv->updateCosmetics();
}

void DecoratePage::removeListeners() {
    WorkshopPage::removeListeners();
    if (auto group = choosyButtons())
        group->removeEventListener(display::MouseEvent::CLICK, this,
                                   &DecoratePage::somethingNeedDoingAKA_CYCLE_ITEMS);
}
