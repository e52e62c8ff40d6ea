#pragma once
#include <cmath>
#include <cstdint>

namespace display {

// Per-channel multipliers and offsets (offsets in 0..255), applied to every pixel drawn inside
// the object it is set on.
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    bool operator==(const ColorTransform&) const = default;

    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 &&
               alphaMultiplier == 1 && redOffset == 0 && greenOffset == 0 && blueOffset == 0 &&
               alphaOffset == 0;
    }

    // A tint of `amount` (0 leaves colours as they are, 1 paints solid `rgb`); alpha is kept.
    // Each channel becomes channel * (1 - amount) + the tint's channel * amount, the added part
    // rounded to a whole number (halves up). An amount outside 0..1 is held to it.
    static ColorTransform tint(uint32_t rgb, double amount) {
        if (!(amount > 0)) amount = 0;  // also not-a-number
        if (amount > 1) amount = 1;
        ColorTransform t;
        const double keep = 1 - amount;
        t.redMultiplier = t.greenMultiplier = t.blueMultiplier = keep;
        t.redOffset = std::floor(((rgb >> 16) & 0xff) * amount + 0.5);
        t.greenOffset = std::floor(((rgb >> 8) & 0xff) * amount + 0.5);
        t.blueOffset = std::floor((rgb & 0xff) * amount + 0.5);
        return t;
    }
};

}  // namespace display
