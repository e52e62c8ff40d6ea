#pragma once
// The fireflies behind the pet in the night forest, animated on their own looping timeline.
#include "BGs/AnimatedLayer.h"

class BackgroundAnim004 : public AnimatedLayer {
public:
    BackgroundAnim004();

protected:
    void stopAnimating() override;
};
