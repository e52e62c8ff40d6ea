#pragma once
// The fan screen's can of gas duster: away on frame 1; played from "showSprayCan" it tells the
// fan screen (its parent's parent) and comes out, resting on frame 20; played from
// "hideSprayCan" it tells the screen and goes away, round to frame 1.
#include "display/MovieClip.h"

class ServiceBayFan;

class gasDustSprayer_200 : public display::MovieClip {
public:
    static constexpr const char* SYMBOL = "ServiceBayGasDuster";
    static constexpr int OUT_FRAME = 20;
    gasDustSprayer_200();

private:
    ServiceBayFan* fanScreen() const;
};
