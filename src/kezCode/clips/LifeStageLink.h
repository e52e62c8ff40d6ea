#pragma once
// How the pet's small clips (the drawer, the cable, the socket, the cells, the eyes) find the
// life-stage clip that holds them: the nearest ancestor of that kind.
#include "display/DisplayObject.h"
#include "mivTypes/SVSynthMIV__base.h"

inline SVSynthMIV__base* holdingLifeStage(const display::DisplayObject* from) {
    for (auto* at = from ? from->parentRaw() : nullptr; at; at = at->parentRaw())
        if (auto* stage = dynamic_cast<SVSynthMIV__base*>(at)) return stage;
    return nullptr;
}
