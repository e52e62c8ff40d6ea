#pragma once
// An animated layer of a background. `remove` stops its animation and every clip in it, empties
// it and takes it off its parent; the game screen itself only detaches layers when it rebuilds.
#include <string>

#include "BGs/BackgroundArt.h"

class AnimatedLayer : public BackgroundArt {
public:
    explicit AnimatedLayer(const std::string& symbol);
    void remove();

protected:
    // Stops what moves the layer (its per-frame drift or its timeline).
    virtual void stopAnimating() = 0;
};
