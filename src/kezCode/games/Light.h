#pragma once
// One cell of the Lights Off grid. It is built off; switchStatus turns it on or off.
#include <memory>

#include "display/MovieClip.h"
#include "display/TextField.h"

class Light : public display::MovieClip {
public:
    static constexpr const char* SYMBOL = "LightsOffLight";
    // The side of the light's artwork, which the grid scales to its cells.
    static constexpr double ART_SIZE = 100;

    Light();

    // Inverts the light and shows the matching animation from its first frame.
    void switchStatus();

    // True while the light is off.
    bool lightStatus = true;

    std::shared_ptr<display::MovieClip> onAnim() const;
    std::shared_ptr<display::MovieClip> offAnim() const;
    std::shared_ptr<display::TextField> numb() const;
};
