#pragma once
// The game screen's background and foreground layers, which BackgroundBuilder fills.
#include <memory>

#include "display/DisplayObjectContainer.h"

struct BackgroundLayers {
    // holderBG's children: the picture, its animated layer, and the imported picture.
    std::shared_ptr<display::DisplayObjectContainer> bg;
    std::shared_ptr<display::DisplayObjectContainer> animation;
    std::shared_ptr<display::DisplayObjectContainer> holder;
    // In front of the pet: holderFG and its two children.
    std::shared_ptr<display::DisplayObjectContainer> holderFG;
    std::shared_ptr<display::DisplayObjectContainer> overlay;
    std::shared_ptr<display::DisplayObjectContainer> overlayAnimation;
};
