#pragma once
// The fireflies in front of the pet in the night forest, looping on their timeline like the ones
// behind.
#include "BGs/AnimatedLayer.h"

class OverlayAnim004 : public AnimatedLayer {
public:
    OverlayAnim004();

protected:
    void stopAnimating() override;
};
