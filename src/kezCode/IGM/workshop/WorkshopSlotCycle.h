#pragma once
// The ring a cosmetic slot steps through: "Unmodified", then each owned item in list order, then
// "Unmodified" again, forward or back. Positions are indexes into the owned list, -1 for
// "Unmodified". Besides, the slots of the decorate and modify pages, which step through it.
#include <string>
#include <vector>

#include "KezTypes.h"
#include "display/DisplayObjectContainer.h"

// One slot of the decorate or modify page: its back and forward arrows (named; the back arrow at
// x, y in the page's choosyButtons, the forward one level with it at 130 or 384), its label field
// and catalogue key, the owned list it steps through, KezMain's worn field, its position in the
// list, the reference worn when the page opened and the holder that shows the worn item.
struct WorkshopSlot {
    const char* back;
    const char* fwd;
    double x, y;
    const char* label;
    const char* key;
    kez::RefListPtr* list;
    std::string* worn;
    int* position;
    const std::string* current;
    const char* holder;
};

class WorkshopSlotCycle {
public:
    WorkshopSlotCycle() = delete;

    struct Step {
        int position;
        std::string reference;
    };
    // direction "next" or "prev"; a null list counts as empty.
    static Step step(int position, const kez::RefListPtr& list, const std::string& direction);
    // The index of the reference in the list, -1 when it is not there.
    static int positionOf(const kez::RefListPtr& list, const std::string& reference);
    // The owned list at the path of the workshop inventory, live; null when it is missing.
    static kez::RefListPtr owned(int a, int b, int c);

    // The slots' arrows, added to the page's choosyButtons.
    static void addArrows(display::DisplayObjectContainer& group,
                          const std::vector<WorkshopSlot>& slots);
    // Each slot's position: where the reference worn when the page opened lies in its list.
    static void findPositions(const std::vector<WorkshopSlot>& slots);
    // Each holder of the page, in the order given, shows what its slot wears (nothing for a
    // reference the game does not know, as from an old saved game).
    static void showWorn(display::DisplayObjectContainer& page,
                         const std::vector<std::string>& holders,
                         const std::vector<WorkshopSlot>& slots);
    // The slot whose back or forward arrow has this name, or null; `back` says which.
    static const WorkshopSlot* arrowOf(const std::vector<WorkshopSlot>& slots,
                                       const std::string& name, bool& back);
};
