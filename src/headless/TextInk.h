#pragma once
// The stage drawn at a window's scale twice, with its texts and without them, and the ink of every
// text found from the difference: what the label-room and contrast checks measure, from the
// pixels a player sees.
#include <string>
#include <vector>

#include "display/BitmapData.h"
#include "display/Stage.h"

namespace display {
class TextField;
}

namespace headless {

struct TextInk {
    const display::TextField* field = nullptr;
    std::string path;                              // from the stage, as the layout faults name it
    int left = 0, top = 0, right = 0, bottom = 0;  // the ink's box in pixels, [left, right)
    // The glyphs' solid middles: the text's colour there and what lies behind it, 0xRRGGBB.
    std::vector<uint32_t> coreInk, coreBehind;
    double size = 18;  // the font's size in design pixels, as the player sees it
    bool bold = false;
    bool onButton = false;  // its ink's middle lies on a button's hit area
};

class TextShots {
public:
    TextShots(display::Stage& stage, int windowW, int windowH);

    double scale() const { return scale_; }
    const display::BitmapData& withText() const { return with_; }
    const display::BitmapData& withoutText() const { return without_; }
    const std::vector<TextInk>& texts() const { return texts_; }

    static double luminance(uint32_t rgb);
    static double contrast(uint32_t a, uint32_t b);
    static int difference(uint32_t a, uint32_t b);  // the largest difference of one channel

private:
    double scale_ = 1;
    display::BitmapData with_, without_;
    std::vector<TextInk> texts_;
};

}  // namespace headless
