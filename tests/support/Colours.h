#pragma once
// Colour helpers for tests that compare what is drawn with what a drawing should show: the main
// colours of an area, a near match per channel, colours written out, and an item tile's drawing.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "display/BitmapData.h"
#include "display/SvgShape.h"
#include "inventory/ItemTile.h"

namespace testsupport {

// The drawing an item's tile shows, or null.
inline std::shared_ptr<display::SvgShape> tileThumb(const std::string& ref) {
    auto item = ItemTile::create(ref);
    return item ? item->getChildByNameAs<display::SvgShape>("thumb") : nullptr;
}

// Each channel within `tolerance` levels.
inline bool nearColour(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

// Colours that cover at least a tenth of the opaque pixels of the area [x0, x1) x [y0, y1),
// clipped to the picture.
inline std::vector<uint32_t> mainColours(const display::BitmapData& b, int x0, int y0, int x1,
                                         int y1) {
    std::map<uint32_t, int> count;
    int total = 0;
    for (int y = std::max(0, y0); y < std::min(b.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(b.width(), x1); ++x) {
            const uint32_t p = b.getPixel32(x, y);
            if (p >> 24 != 0xFF) continue;
            ++count[p & 0xFFFFFF];
            ++total;
        }
    std::vector<uint32_t> out;
    for (const auto& [rgb, n] : count)
        if (n * 10 >= total) out.push_back(rgb);
    return out;
}

// " #RRGGBB #RRGGBB ..." for a failure message.
inline std::string hex(const std::vector<uint32_t>& cs) {
    std::string s;
    char buf[12];
    for (uint32_t c : cs) {
        std::snprintf(buf, sizeof buf, " #%06X", c);
        s += buf;
    }
    return s;
}

}  // namespace testsupport
