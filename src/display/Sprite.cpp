/*
 * Hands dragging to the stage, which keeps one drag at a time, so stopDrag on any sprite there
 * ends it; off the stage both calls do nothing.
 */
#include "display/Sprite.h"

#include "display/Stage.h"

namespace display {

void Sprite::startDrag(bool lockCenter, std::optional<Rectangle> bounds) {
    if (Stage* s = stageRaw()) s->startDrag(*this, lockCenter, bounds);
}

void Sprite::stopDrag() {
    if (Stage* s = stageRaw()) s->stopDrag();
}

}  // namespace display
