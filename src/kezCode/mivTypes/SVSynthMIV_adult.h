#pragma once
// The adult pet, the third stage, with hands and legs: idle, three bored animations (a head bop
// and a Russian dance among them), sitting, the dance in the dance outfit, charging, four
// premature deaths and the growth into the mature pet.
#include "mivTypes/SVSynthMIV__base.h"

class SVSynthMIV_adult : public SVSynthMIV__base {
public:
    static inline const std::string LIFESTAGE_TO_GROW_UP_TO = "growUpToMature";

    SVSynthMIV_adult();

    void whichAnimationNext() override;
    void checkHeadBopCount();
    void checkRussianDanceCount();
    void checkZumoDanceCount(const std::string& label, int limit);
    void resetZumoDanceCount();
    void continueSittingOrNot();
    void skipToChargingFromStitting();

    int headBop = 0;
    int rusDance = 0;
    int zumoDance = 0;
};
