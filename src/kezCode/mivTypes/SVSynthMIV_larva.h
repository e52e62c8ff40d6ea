#pragma once
// The larva, the pet's first stage: idle, a zipping run in five variants, a stretch of
// looking about, a tail swing, charging, four premature deaths and the growth into the young.
#include "mivTypes/SVSynthMIV__base.h"

class SVSynthMIV_larva : public SVSynthMIV__base {
public:
    static inline const std::string LIFESTAGE_FOR_CHECK = "larva";
    static inline const std::string LIFESTAGE_TO_GROW_UP_TO = "growUpToYoung";

    SVSynthMIV_larva();

    void whichAnimationNext() override;
    void playTailSwing();

    int tailSwing = 1;
};
