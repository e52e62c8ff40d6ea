#pragma once
#include <cstdint>

namespace display {

// Per-channel multipliers and offsets (offsets in 0..255), applied to every pixel drawn inside
// the object it is set on.
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 &&
               alphaMultiplier == 1 && redOffset == 0 && greenOffset == 0 && blueOffset == 0 &&
               alphaOffset == 0;
    }

    // A tint of `amount` (0 leaves colours as they are, 1 paints solid `rgb`); alpha is kept.
    static ColorTransform tint(uint32_t rgb, double amount) {
        ColorTransform t;
        const double keep = 1 - amount;
        t.redMultiplier = t.greenMultiplier = t.blueMultiplier = keep;
        t.redOffset = ((rgb >> 16) & 0xff) * amount;
        t.greenOffset = ((rgb >> 8) & 0xff) * amount;
        t.blueOffset = (rgb & 0xff) * amount;
        return t;
    }
};

}  // namespace display
