#pragma once
// The mature pet, the last stage, with wings, halo and tail fin: idle, three bored animations,
// sitting, charging, four premature deaths and, as its growth, the old-age death, in which the
// cosmetics flicker out, the final death mask plays and the game ends.
#include "mivTypes/SVSynthMIV__base.h"

class SVSynthMIV_mature : public SVSynthMIV__base {
public:
    static inline const std::string LIFESTAGE_TO_GROW_UP_TO = "growUpToDeath";
    static constexpr int OLD_AGE_DEATH_FRAME = 1520;

    SVSynthMIV_mature();

    void whichAnimationNext() override;
    void continueSittingOrNot();
    void stopMIVTimers();
    void deRezCosmetics(bool show);

protected:
    std::string deathFallbackLabel() const override { return LIFESTAGE_TO_GROW_UP_TO; }
};
