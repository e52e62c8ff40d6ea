/*
 * Moves a cosmetic slot through its owned items and keeps its arrows, position and worn picture in
 * step. A page's slots are rows of pointers into the page's and KezMain's own fields, so the
 * functions here read and write those fields directly. Positions are looked up once from the
 * reference worn at opening, and step then works from them.
 */
#include "IGM/workshop/WorkshopSlotCycle.h"

#include <algorithm>

#include "IGM/workshop/WorkshopPageLinks.h"
#include "KezMain.h"
#include "controllers/InventoryController.h"
#include "reuse/StdInvisBtn.h"
#include "storeItems/StoreItem.h"

WorkshopSlotCycle::Step WorkshopSlotCycle::step(int position, const kez::RefListPtr& list,
                                                const std::string& direction) {
    const int n = list ? static_cast<int>(list->size()) : 0;
    // A position from an older list that has since shrunk counts as "Unmodified".
    if (position >= n) position = -1;
    // Called only with an index already checked against the list. With three items, "next" runs
    // -1, 0, 1, 2, -1 and the other way runs -1, 2, 1, 0, -1. Any direction other than "next"
    // counts as back.
    const auto at = [&](int i) { return Step{i, (*list)[static_cast<size_t>(i)]}; };
    const Step none{-1, KezMain::UNMODIFIED_STRING};
    if (direction == "next") return position + 1 < n ? at(position + 1) : none;
    if (position >= 1) return at(position - 1);
    if (position == 0) return none;
    return n > 0 ? at(n - 1) : none;
}

int WorkshopSlotCycle::positionOf(const kez::RefListPtr& list, const std::string& reference) {
    if (!list) return -1;
    // If a reference is listed twice, the first place counts.
    auto it = std::find(list->begin(), list->end(), reference);
    return it == list->end() ? -1 : static_cast<int>(it - list->begin());
}

kez::RefListPtr WorkshopSlotCycle::owned(int a, int b, int c) {
    return InventoryController::getInventory("workshopInventory", {a, b, c});
}

void WorkshopSlotCycle::addArrows(display::DisplayObjectContainer& group,
                                  const std::vector<WorkshopSlot>& slots) {
    for (const WorkshopSlot& s : slots) {
        auto back = std::make_shared<StdInvisBtn>(s.x, s.y, 45, 45);
        back->setName(s.back);
        group.addChild(back);
        // The back arrow's x tells the column: at 13 the forward arrow goes to 130, at any other x
        // to 384.
        auto fwd = std::make_shared<StdInvisBtn>(s.x == 13 ? 130 : 384, s.y, 45, 45);
        fwd->setName(s.fwd);
        group.addChild(fwd);
    }
}

void WorkshopSlotCycle::findPositions(const std::vector<WorkshopSlot>& slots) {
    for (const WorkshopSlot& s : slots) *s.position = positionOf(*s.list, *s.current);
}

void WorkshopSlotCycle::showWorn(display::DisplayObjectContainer& page,
                                 const std::vector<std::string>& holders,
                                 const std::vector<WorkshopSlot>& slots) {
    for (const std::string& name : holders) {
        auto holder = page.getChildByNameAs<display::DisplayObjectContainer>(name);
        if (!holder) continue;
        for (const WorkshopSlot& s : slots) {
            if (name != s.holder) continue;
            auto item = WorkshopPageLinks::itemPicture(*s.worn, KezMain::UNMODIFIED_STRING);
            // Cleared even when no item was found, so an old picture does not linger. If two slots
            // name the same holder, the later one is what shows.
            holder->removeChildren();
            if (item) holder->addChild(item);
        }
    }
}

const WorkshopSlot* WorkshopSlotCycle::arrowOf(const std::vector<WorkshopSlot>& slots,
                                               const std::string& name, bool& back) {
    for (const WorkshopSlot& s : slots) {
        // Rewritten for each slot looked at, so the flag means something only when a slot is
        // returned.
        back = name == s.back;
        if (back || name == s.fwd) return &s;
    }
    return nullptr;
}
