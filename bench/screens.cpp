// A full redraw of every screen of the game (the screens the layout checks visit), at 1x, 2.25x
// and 3x. The screens are visited in rounds, every screen once a round, so a stretch of load on
// the machine falls on a few screens of one round rather than on one screen's every figure; each
// screen's figure is the median of its rounds. Prints the median, p95 and max over the screens
// at each scale, and names the worst screens.
// bench_screens [rounds] [FILTER]   (--short: one round of a few screens, for CI)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "display/BitmapData.h"
#include "display/Renderer.h"
#include "headless/ScreenTour.h"

namespace {

constexpr double SCALES[] = {1, 2.25, 3};
constexpr int NSCALES = 3;

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t at = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size())));
    return v[std::min(at == 0 ? 0 : at - 1, v.size() - 1)];
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--short") == 0;
    const int rounds = quick ? 1 : argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string filter = !quick && argc > 2 ? argv[2] : "";
    const int repsPerRound = quick ? 1 : 3;
    std::vector<const headless::TourScreen*> screens;
    for (const auto& screen : headless::tourScreens())
        if (filter.empty() || screen.name.find(filter) != std::string::npos)
            screens.push_back(&screen);
    if (quick && screens.size() > 4) screens.resize(4);
    if (screens.empty()) return 1;
    // screen -> scale -> one figure per round
    std::vector<std::vector<std::vector<double>>> ms(screens.size(),
                                                     std::vector<std::vector<double>>(NSCALES));
    for (int round = 0; round < rounds; ++round) {
        for (size_t k = 0; k < screens.size(); ++k) {
            headless::TourRig rig;
            screens[k]->open(rig);
            for (int s = 0; s < NSCALES; ++s) {
                display::Renderer renderer;
                display::BitmapData out;
                renderer.render(rig.stage(), out, SCALES[s]);  // pictures made once, as on screen
                std::vector<double> reps;
                for (int i = 0; i < repsPerRound; ++i) {
                    const auto t0 = std::chrono::steady_clock::now();
                    renderer.render(rig.stage(), out, SCALES[s]);
                    reps.push_back(std::chrono::duration<double, std::milli>(
                                       std::chrono::steady_clock::now() - t0)
                                       .count());
                }
                ms[k][s].push_back(percentile(reps, 0.5));
            }
        }
    }
    struct Row {
        std::string name;
        double ms[NSCALES];
    };
    std::vector<Row> rows;
    for (size_t k = 0; k < screens.size(); ++k) {
        Row r{screens[k]->area + "/" + screens[k]->name, {}};
        for (int s = 0; s < NSCALES; ++s) r.ms[s] = percentile(ms[k][s], 0.5);
        rows.push_back(r);
    }
    std::printf("%zu screens, full redraw (pictures already made), median of %d round%s of %d:\n",
                rows.size(), rounds, rounds > 1 ? "s" : "", repsPerRound);
    for (int s = 0; s < NSCALES; ++s) {
        std::vector<double> all;
        for (const auto& r : rows) all.push_back(r.ms[s]);
        const auto worst =
            std::max_element(rows.begin(), rows.end(),
                             [s](const Row& a, const Row& b) { return a.ms[s] < b.ms[s]; });
        std::printf("  at %.2fx: median %.3f ms, p95 %.3f ms, max %.3f ms (%s, %.1f%% of 33 ms)\n",
                    SCALES[s], percentile(all, 0.5), percentile(all, 0.95), worst->ms[s],
                    worst->name.c_str(), 100 * worst->ms[s] / 33);
    }
    std::sort(rows.begin(), rows.end(),
              [](const Row& a, const Row& b) { return a.ms[2] > b.ms[2]; });
    std::printf("the worst screens at 3x (1x / 2.25x / 3x, ms):\n");
    for (size_t i = 0; i < rows.size() && i < 8; ++i)
        std::printf("  %-40s %.3f / %.3f / %.3f\n", rows[i].name.c_str(), rows[i].ms[0],
                    rows[i].ms[1], rows[i].ms[2]);
    return 0;
}
