#pragma once
// The young pet, the second stage, now with hands: idle, three bored animations, charging,
// four premature deaths and the growth into the adult.
#include "mivTypes/SVSynthMIV__base.h"

class SVSynthMIV_young : public SVSynthMIV__base {
public:
    static inline const std::string LIFESTAGE_TO_GROW_UP_TO = "growUpToAdult";

    SVSynthMIV_young();

    void whichAnimationNext() override;
};
