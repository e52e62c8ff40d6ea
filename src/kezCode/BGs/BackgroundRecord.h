#pragma once
// A background the game screen shows behind the pet: its artwork is the picture, and three
// names say which extra layers it has ("none" for a layer it lacks). The layers are made by
// name when the game screen builds its background.
#include <string>

#include "BGs/BackgroundArt.h"

class BackgroundRecord : public BackgroundArt {
public:
    static inline const std::string NONE = "none";

    // Animated layer behind the pet.
    std::string bgAnim = NONE;
    // Foreground overlay in front of the pet.
    std::string overlay = NONE;
    // Animated foreground layer.
    std::string overlayAnim = NONE;

protected:
    BackgroundRecord(const std::string& symbol, std::string bgAnim, std::string overlay,
                     std::string overlayAnim);
};
