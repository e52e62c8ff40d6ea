// screen-tour OUT_DIR [scale] [FILTER] [--check] [--tree]
// Renders every screen the layout checks visit to OUT_DIR/<area>-<name>.png at the scale
// (1: 480 x 800; 2.25: a 1080 x 1920 phone), and one contact sheet per area,
// OUT_DIR/sheet-<area>.png. FILTER keeps the screens whose name contains it. --check prints the
// layout faults of each screen; --tree prints its display tree with stage bounds; --at X,Y
// what a tap at that point reaches.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/DisplayObjectContainer.h"
#include "display/Renderer.h"
#include "display/TextField.h"
#include "platform/PngEncoder.h"
#include "headless/HelpCheck.h"
#include "headless/LayoutCheck.h"
#include "headless/ScreenTour.h"

namespace {

void writePng(const display::BitmapData& pixels, const std::filesystem::path& file) {
    const auto png = platform::encodePng(pixels);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

void tree(const display::DisplayObject& o, const std::string& indent) {
    if (!o.visible()) return;
    const auto b = o.stageBounds();
    std::string extra;
    if (auto* tf = dynamic_cast<const display::TextField*>(&o)) extra = " \"" + tf->text() + "\"";
    std::printf("%s%s [%s] a=%.2f", indent.c_str(), o.name().empty() ? "?" : o.name().c_str(),
                typeid(o).name(), o.alpha());
    if (b) std::printf(" (%.0f,%.0f %.0fx%.0f)", b->x, b->y, b->width, b->height);
    std::printf("%s\n", extra.substr(0, 60).c_str());
    if (auto* c = const_cast<display::DisplayObject&>(o).asContainer())
        for (const auto& ch : c->children()) tree(*ch, indent + "  ");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: screen-tour OUT_DIR [scale] [FILTER] [--check] [--tree] [--at X,Y]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    double scale = 1;
    std::string filter;
    bool check = false, dump = false;
    double atX = -1, atY = -1;
    int positional = 0;
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--check"))
            check = true;
        else if (!std::strcmp(argv[i], "--tree"))
            dump = true;
        else if (!std::strcmp(argv[i], "--at") && i + 1 < argc)
            std::sscanf(argv[++i], "%lf,%lf", &atX, &atY);
        else if (positional++ == 0)
            scale = std::atof(argv[i]);
        else
            filter = argv[i];
    }
    if (!(scale > 0 && scale <= 4)) scale = 1;
    try {
        std::filesystem::create_directories(out);
        // Thumbnails of the sheets: a quarter of the design space, captioned.
        constexpr int CELL_W = 240, CELL_H = 400, CAPTION = 26, GAP = 10, COLUMNS = 6;
        std::map<std::string,
                 std::vector<std::pair<std::string, std::shared_ptr<display::BitmapData>>>>
            sheets;
        const int windowW = static_cast<int>(std::lround(480 * scale));
        const int windowH = scale == 1 ? 800 : static_cast<int>(std::lround(windowW * 16.0 / 9));
        int faults = 0;
        for (const auto& screen : headless::tourScreens()) {
            if (!filter.empty() && screen.name.find(filter) == std::string::npos) continue;
            headless::TourRig rig;
            screen.open(rig);
            display::Renderer renderer;
            auto pixels = std::make_shared<display::BitmapData>();
            renderer.render(rig.stage(), *pixels, scale);
            writePng(*pixels, out / (screen.area + "-" + screen.name + ".png"));
            sheets[screen.area].push_back({screen.name, pixels});
            if (dump) tree(rig.stage(), "");
            if (atX >= 0) {
                // What a tap there reaches, and the holders above it.
                for (auto o = rig.stage().objectUnderPoint(atX, atY); o; o = o->parent()) {
                    const auto b = o->stageBounds();
                    std::printf("  %s %s", o->name().c_str(), typeid(*o).name());
                    if (b) std::printf(" (%.0f,%.0f %.0fx%.0f)", b->x, b->y, b->width, b->height);
                    std::printf("\n");
                }
            }
            if (check) {
                for (const auto& f : headless::checkLayout(rig.stage(), windowW, windowH)) {
                    std::printf("%s: %s\n", screen.name.c_str(), f.describe().c_str());
                    ++faults;
                }
                for (const auto& c : headless::helpClusterCovers(rig.stage()))
                    std::printf("%s: note: the help's buttons lie over %s\n", screen.name.c_str(),
                                c.c_str());
            }
            std::printf("%s/%s\n", screen.area.c_str(), screen.name.c_str());
            std::fflush(stdout);
        }
        display::Renderer renderer;
        for (const auto& [area, shots] : sheets) {
            const int n = static_cast<int>(shots.size());
            const int cols = std::min(n, COLUMNS), rows = (n + COLUMNS - 1) / COLUMNS;
            display::BitmapData sheet(GAP + cols * (CELL_W + GAP),
                                      GAP + rows * (CELL_H + CAPTION + GAP), 0xFF0E141C);
            for (int i = 0; i < n; ++i) {
                const double x = GAP + (i % COLUMNS) * (CELL_W + GAP);
                const double y = GAP + (i / COLUMNS) * (CELL_H + CAPTION + GAP);
                display::Bitmap pic(shots[static_cast<size_t>(i)].second, true);
                const double k = static_cast<double>(CELL_W) / pic.bitmapData()->width();
                renderer.drawObject(pic, sheet, {k, 0, 0, k, x, y});
                display::TextField caption;
                caption.setFieldSize(CELL_W, CAPTION);
                auto f = caption.defaultTextFormat();
                f.size = 14;
                f.color = 0xF4F8FB;
                caption.setDefaultTextFormat(f);
                caption.setText(shots[static_cast<size_t>(i)].first);
                renderer.drawObject(caption, sheet, {1, 0, 0, 1, x, y + CELL_H + 2});
            }
            writePng(sheet, out / ("sheet-" + area + ".png"));
        }
        if (check) std::printf("%d faults\n", faults);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "screen-tour: %s\n", e.what());
        return 1;
    }
    return 0;
}
