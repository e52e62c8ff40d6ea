/*
 * Appends label-room, contrast and tap-target faults, in that order, after those the caller
 * already holds.
 */
#include "headless/LookChecks.h"

namespace headless {

void appendLookChecks(display::Stage& stage, int windowW, int windowH,
                      std::vector<LayoutFault>& faults) {
    const TextShots shots(stage, windowW, windowH);
    // One set of shots serves both checks; another can join the list only with the same signature.
    for (auto* found : {&checkLabelRoom, &checkContrast}) {
        auto more = found(shots);
        faults.insert(faults.end(), more.begin(), more.end());
    }
    auto targets = checkTargets(stage, windowW, windowH);
    faults.insert(faults.end(), targets.begin(), targets.end());
}

}  // namespace headless
