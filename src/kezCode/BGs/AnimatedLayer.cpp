/*
 * Shuts a layer down in order: the subclass's own motion first, then its clips.
 */
#include "BGs/AnimatedLayer.h"

#include "reuse/DIYGCClass.h"

AnimatedLayer::AnimatedLayer(const std::string& symbol) : BackgroundArt(symbol) {}

void AnimatedLayer::remove() {
    stopAnimating();
    DIYGCClass::properlyStopMCs(this);
    DIYGCClass::properlyRemoveMCs(this);
}
