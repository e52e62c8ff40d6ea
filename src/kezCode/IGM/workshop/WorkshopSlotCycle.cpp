#include "IGM/workshop/WorkshopSlotCycle.h"

#include <algorithm>

#include "KezMain.h"
#include "controllers/InventoryController.h"

WorkshopSlotCycle::Step WorkshopSlotCycle::step(int position, const kez::RefListPtr& list,
                                                const std::string& direction) {
    const int n = list ? static_cast<int>(list->size()) : 0;
    // A position from an older list that has since shrunk counts as "Unmodified".
    if (position >= n) position = -1;
    const auto at = [&](int i) { return Step{i, (*list)[static_cast<size_t>(i)]}; };
    const Step none{-1, KezMain::UNMODIFIED_STRING};
    if (direction == "next") return position + 1 < n ? at(position + 1) : none;
    if (position >= 1) return at(position - 1);
    if (position == 0) return none;
    return n > 0 ? at(n - 1) : none;
}

int WorkshopSlotCycle::positionOf(const kez::RefListPtr& list, const std::string& reference) {
    if (!list) return -1;
    auto it = std::find(list->begin(), list->end(), reference);
    return it == list->end() ? -1 : static_cast<int>(it - list->begin());
}

kez::RefListPtr WorkshopSlotCycle::owned(int a, int b, int c) {
    return InventoryController::getInventory("workshopInventory", {a, b, c});
}
