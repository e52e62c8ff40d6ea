// A full redraw of every screen of the game (the screens the layout checks visit), at 1x, 2.25x
// and 3x: the median of repeated redraws of each, the share of a 33 ms frame, and the worst
// screens. bench_screens [repetitions] [FILTER]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "display/BitmapData.h"
#include "display/Renderer.h"
#include "headless/ScreenTour.h"

namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int reps = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    const std::string filter = argc > 2 ? argv[2] : "";
    const double scales[] = {1, 2.25, 3};
    struct Row {
        std::string name;
        double ms[3];
    };
    std::vector<Row> rows;
    for (const auto& screen : headless::tourScreens()) {
        if (!filter.empty() && screen.name.find(filter) == std::string::npos) continue;
        headless::TourRig rig;
        screen.open(rig);
        Row row{screen.area + "/" + screen.name, {}};
        for (int s = 0; s < 3; ++s) {
            display::Renderer renderer;
            display::BitmapData out;
            renderer.render(rig.stage(), out, scales[s]);  // pictures made once, as on screen
            std::vector<double> ms;
            for (int i = 0; i < reps; ++i) {
                const auto t0 = std::chrono::steady_clock::now();
                renderer.render(rig.stage(), out, scales[s]);
                ms.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                        .count());
            }
            row.ms[s] = median(ms);
        }
        rows.push_back(row);
    }
    if (rows.empty()) return 1;
    std::printf("%zu screens, full redraw, median of %d each:\n", rows.size(), reps);
    for (int s = 0; s < 3; ++s) {
        std::vector<double> all;
        for (const auto& r : rows) all.push_back(r.ms[s]);
        const auto worst =
            std::max_element(rows.begin(), rows.end(),
                             [s](const Row& a, const Row& b) { return a.ms[s] < b.ms[s]; });
        const long over = std::count_if(all.begin(), all.end(), [](double m) { return m > 3.3; });
        std::printf(
            "  at %.2fx: median screen %.3f ms, worst %.3f ms (%.1f%% of 33 ms, %s); "
            "%ld over 10%% of a frame\n",
            scales[s], median(all), worst->ms[s], 100 * worst->ms[s] / 33, worst->name.c_str(),
            over);
    }
    std::sort(rows.begin(), rows.end(),
              [](const Row& a, const Row& b) { return a.ms[2] > b.ms[2]; });
    std::printf("the slowest at 3x (1x / 2.25x / 3x, ms):\n");
    for (size_t i = 0; i < rows.size() && i < 8; ++i)
        std::printf("  %-40s %.3f / %.3f / %.3f\n", rows[i].name.c_str(), rows[i].ms[0],
                    rows[i].ms[1], rows[i].ms[2]);
    return 0;
}
