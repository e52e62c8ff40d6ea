#include <algorithm>
#include <cmath>
#include <map>

#include "headless/LookChecks.h"

namespace headless {

namespace {

constexpr int SAME = 24;  // a channel off by no more than this is still the plate's colour

}  // namespace

std::vector<LayoutFault> checkLabelRoom(const TextShots& shots) {
    std::vector<LayoutFault> faults;
    const auto& img = shots.withoutText();
    const int w = img.width(), h = img.height();
    const double scale = shots.scale();
    const int room = static_cast<int>(std::lround(LABEL_ROOM * scale));
    auto at = [&](int x, int y) -> long {
        if (x < 0 || y < 0 || x >= w || y >= h) return -1;
        return img.data()[y * w + x] & 0xFFFFFF;
    };
    for (const TextInk& t : shots.texts()) {
        if (!t.onButton) continue;
        // The plate is the colour that lies behind most of the ink's box; a label on a picture
        // or a pattern has no plate to keep clear of.
        std::map<uint32_t, int> counts;
        const int area = (t.right - t.left) * (t.bottom - t.top);
        for (int y = t.top; y < t.bottom; ++y)
            for (int x = t.left; x < t.right; ++x) ++counts[static_cast<uint32_t>(at(x, y))];
        const auto mode = std::max_element(counts.begin(), counts.end(),
                                           [](auto& a, auto& b) { return a.second < b.second; });
        const uint32_t plate = mode->first;
        auto onPlate = [&](int x, int y) {
            const long c = at(x, y);
            return c >= 0 && TextShots::difference(static_cast<uint32_t>(c), plate) <= SAME;
        };
        int inside = 0;
        for (int y = t.top; y < t.bottom; ++y)
            for (int x = t.left; x < t.right; ++x) inside += !onPlate(x, y);
        if (inside * 10 > area * 4) continue;  // not on a flat plate

        // The nearest ring round the ink that is not all plate; something on the plate within
        // the ink's own box (an icon under the word) is no room at all.
        int nearest = inside * 50 > area ? 0 : room + 1;
        const int spanX = t.right - t.left, spanY = t.bottom - t.top;
        for (int k = 1; k <= room && nearest > room; ++k) {
            int off = 0;
            for (int x = t.left - k; x < t.right + k; ++x)
                off += !onPlate(x, t.top - k) + !onPlate(x, t.bottom - 1 + k);
            for (int y = t.top - k; y < t.bottom + k; ++y)
                off += !onPlate(t.left - k, y) + !onPlate(t.right - 1 + k, y);
            // A rounded corner's curve, or a speck of antialiasing, is not an edge.
            if (off > std::max(4, (2 * (spanX + spanY) + 8 * k) / 20)) nearest = k;
        }
        if (nearest > room) continue;
        const double gap = std::max(0, nearest - 1) / scale;
        faults.push_back(
            {"room", t.path,
             "label ink " + std::to_string(gap).substr(0, 3) + " px from its plate's edge or icon",
             std::round((LABEL_ROOM - gap) * 10) / 10});
    }
    return faults;
}

}  // namespace headless
