#pragma once
// The price badge on a store tile: one picture per price band; the exact price shows only on the
// purchase page.
#include <string>

#include "KezTypes.h"
#include "display/MovieClip.h"

class StoreValue : public display::MovieClip {
public:
    static constexpr const char* SYMBOL = "StoreValue";

    StoreValue(double x, double y, kez::Number price);

    // The band's frame label; empty for a price of 1 or less, or no number, which keeps the
    // first frame.
    static std::string bandFor(kez::Number price);
    void showValue(kez::Number price);
};
