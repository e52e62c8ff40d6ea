/*
 * Lays a 480 x 800 hit area over a named timeline; whoever adds the overlay ends it with
 * `removeThis`.
 */
#include "reuse/LoadingOverlay.h"

#include "reuse/DIYGCClass.h"
#include "reuse/GameSymbols.h"
#include "reuse/StdInvisBtn.h"

LoadingOverlay::LoadingOverlay(double x, double y)
    : MovieClip(GameSymbols::timeline("LoadingOverlay")) {
    setX(x);
    setY(y);
    setName("loadingOverlay");
    // Only the overlay's own timeline rests; the ring inside keeps turning.
    addFrameScript(1, [this] { stop(); });
    auto blocker = std::make_shared<StdInvisBtn>(0, 0, 480, 800);
    blocker->setName("blocker");
    addChild(blocker);
}

// Stopping comes before removal, the same order in which the showcase closes its large picture.
void LoadingOverlay::removeThis() {
    DIYGCClass::properlyStopMCs(this);
    DIYGCClass::properlyRemoveMCs(this);
}
