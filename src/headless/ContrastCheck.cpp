#include <algorithm>
#include <cmath>
#include <cstdio>

#include "headless/LookChecks.h"

namespace headless {

std::vector<LayoutFault> checkContrast(const TextShots& shots) {
    std::vector<LayoutFault> faults;
    for (const TextInk& t : shots.texts()) {
        if (t.coreInk.empty()) continue;
        std::vector<double> ratios;
        ratios.reserve(t.coreInk.size());
        for (size_t i = 0; i < t.coreInk.size(); ++i)
            ratios.push_back(TextShots::contrast(t.coreInk[i], t.coreBehind[i]));
        // The middle of the glyphs' cores: a few pixels over a bright speck do not make a text
        // readable, nor a few over a dark one unreadable.
        std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
        const double ratio = ratios[ratios.size() / 2];
        const double least = t.size < 14 ? CONTRAST_SMALL : CONTRAST_LARGE;
        if (ratio >= least) continue;
        char detail[96];
        std::snprintf(detail, sizeof detail, "contrast %.2f : 1 against what lies behind it",
                      ratio);
        faults.push_back({"contrast", t.path, detail, std::round((least - ratio) * 10) / 10});
    }
    return faults;
}

}  // namespace headless
