#include "reuse/DIYGCClass.h"

#include <memory>
#include <vector>

#include "display/MovieClip.h"
#include "reuse/ImageLoader.h"

using display::DisplayObject;
using display::DisplayObjectContainer;

void DIYGCClass::properlyStopMCs(DisplayObject* clip) {
    if (!clip) return;
    if (auto* mc = clip->asMovieClip()) mc->stop();
    auto* c = clip->asContainer();
    if (!c) return;
    // Clips held in plain holders are nested clips too.
    const auto kids = c->children();
    for (const auto& k : kids) properlyStopMCs(k.get());
}

void DIYGCClass::properlyRemoveMCs(DisplayObject* container) {
    if (!container) return;
    const auto keep = container->selfObject();
    if (auto* c = container->asContainer()) {
        // Front first, so the deepest, first-added pieces go first. The children are taken as
        // they stand now and each one is detached whatever its own clean-up did, so a piece that
        // puts children back cannot keep this going.
        const auto kids = c->children();
        for (const auto& k : kids) {
            if (k->parentRaw() != c) continue;
            if (k->asContainer())
                properlyRemoveMCs(k.get());
            else if (auto* loader = dynamic_cast<ImageLoader*>(c))
                loader->unload();
            if (k->parentRaw() == c) c->removeChild(k.get());
        }
        c->removeChildren();
    }
    if (auto* p = container->parentRaw()) p->removeChild(container);
}

void DIYGCClass::stopRemoveNull(DisplayObject* clip) {
    if (!clip) return;
    const auto keep = clip->selfObject();
    if (auto* mc = clip->asMovieClip()) mc->stop();
    if (auto* p = clip->parentRaw()) p->removeChild(clip);
}
