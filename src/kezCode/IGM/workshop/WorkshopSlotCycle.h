#pragma once
// The ring a cosmetic slot steps through: "Unmodified", then each owned item in list order, then
// "Unmodified" again, forward or back. Positions are indexes into the owned list, -1 for
// "Unmodified".
#include <string>

#include "KezTypes.h"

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
};
