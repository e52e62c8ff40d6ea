#pragma once
// How every screen, menu and pop-up takes itself apart: stop every animation in it, empty it
// from the front, and leave the display tree. Calling any of these on a piece that is already
// gone, or that never had a parent, does nothing.
#include "display/DisplayObjectContainer.h"

class DIYGCClass {
public:
    DIYGCClass() = delete;

    // Stops the clip's timeline and, depth first, that of every timeline clip inside it.
    static void properlyStopMCs(display::DisplayObject* clip);
    // Empties the container and every container inside it (unloading pictures held by image
    // loaders), then detaches it from its parent.
    static void properlyRemoveMCs(display::DisplayObject* container);
    // Stops the clip's own timeline and detaches it from its parent.
    static void stopRemoveNull(display::DisplayObject* clip);
};
