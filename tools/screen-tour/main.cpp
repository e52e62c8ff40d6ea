// screen-tour OUT_DIR [scale | --window WxH] [FILTER] [--check] [--tree] [--at X,Y]
// Renders every screen the layout checks visit to OUT_DIR/<area>-<name>.png at the scale
// (1: 480 x 800; 2.25: 1080 x 1800), or in a window of W x H pixels with the bars a window of
// another shape shows beside the stage, and one contact sheet per area, OUT_DIR/sheet-<area>.png.
// FILTER keeps the screens whose name contains it. --check prints the layout faults of each
// screen; --tree prints its display tree with stage bounds; --at X,Y what a tap at that
// design-space point reaches.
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
#include <vector>

#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/DisplayObjectContainer.h"
#include "display/Renderer.h"
#include "display/TextField.h"
#include "headless/HelpCheck.h"
#include "headless/LayoutCheck.h"
#include "headless/ScreenTour.h"
#include "platform/PngEncoder.h"
#include "platform/desktop/DesktopHost.h"

namespace {

// The stream is a temporary, closed at the end of the statement before the caller goes on. Binary
// mode keeps the platform from translating bytes that look like line ends.
void writePng(const display::BitmapData& pixels, const std::filesystem::path& file) {
    const auto png = platform::encodePng(pixels);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// One line per object, children indented by two more spaces. A hidden object ends its branch, so
// its children are not listed even when they are visible themselves.
void tree(const display::DisplayObject& o, const std::string& indent) {
    if (!o.visible()) return;
    const auto b = o.stageBounds();
    std::string extra;
    if (auto* tf = dynamic_cast<const display::TextField*>(&o)) extra = " \"" + tf->text() + "\"";
    std::printf("%s%s [%s] a=%.2f", indent.c_str(), o.name().empty() ? "?" : o.name().c_str(),
                typeid(o).name(), o.alpha());
    if (b) std::printf(" (%.0f,%.0f %.0fx%.0f)", b->x, b->y, b->width, b->height);
    // The cut at 60 counts the leading space and quote, so a long text loses its closing quote.
    std::printf("%s\n", extra.substr(0, 60).c_str());
    // The cast is there only to call asContainer on a const object; the children are just read.
    if (auto* c = const_cast<display::DisplayObject&>(o).asContainer())
        for (const auto& ch : c->children()) tree(*ch, indent + "  ");
}

constexpr const char* USAGE =
    "usage: screen-tour OUT_DIR [scale] [FILTER] [--check] [--tree] [--at X,Y]\n"
    "       screen-tour OUT_DIR --window WxH [FILTER] [--check] [--tree] [--at X,Y]\n"
    "  Renders every screen of the tour to OUT_DIR/<area>-<name>.png and one contact sheet per\n"
    "  area, OUT_DIR/sheet-<area>.png.\n"
    "  scale         1 (480 x 800, the default) up to 4; 2.25 draws 1080 x 1800\n"
    "  FILTER        only the screens whose name contains it\n"
    "  --window WxH  a window of that many pixels instead of a scale: the stage fitted whole,\n"
    "                bars beside it (1080x1920 is a phone); the layout checks use it too\n"
    "  --check       prints each screen's layout faults and their count\n"
    "  --tree        prints each screen's display tree with stage bounds\n"
    "  --at X,Y      prints what a tap at that design-space point reaches\n"
    "  -h, --help    this text\n";

struct Options {
    std::filesystem::path out;
    double scale = 1;
    int windowW = 0, windowH = 0;  // none: the stage's own size at the scale
    std::string filter;
    bool check = false, dump = false;
    // Negative stands for "--at not given". parse refuses negative coordinates, so a given point
    // cannot be mistaken for that.
    double atX = -1, atY = -1;
};

// A whole number or a decimal, all of the argument.
bool number(const char* s, double& v) {
    char* end = nullptr;
    v = std::strtod(s, &end);
    return end != s && *end == 0;
}

// False when the arguments are not ones the tool takes; `help` when it is asked for its usage.
bool parse(int argc, char** argv, Options& o, bool& help) {
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Ends the parsing at once, so words after it are not judged, while a bad word before it
        // has already failed.
        if (a == "-h" || a == "--help") {
            help = true;
            return true;
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--tree") {
            o.dump = true;
        } else if (a == "--at") {
            if (i + 1 >= argc) return false;
            // `tail` catches leftovers: "240,400" fills two fields and passes, "240,400x" fills
            // three and is refused.
            char tail = 0;
            if (std::sscanf(argv[++i], "%lf,%lf%c", &o.atX, &o.atY, &tail) != 2 || o.atX < 0 ||
                o.atY < 0)
                return false;
        } else if (a == "--window") {
            if (i + 1 >= argc) return false;
            char tail = 0;
            if (std::sscanf(argv[++i], "%dx%d%c", &o.windowW, &o.windowH, &tail) != 2 ||
                o.windowW < 48 || o.windowH < 80 || o.windowW > 4000 || o.windowH > 4000)
                return false;
        } else if (a.size() > 1 && a[0] == '-') {
            return false;
        } else {
            positional.push_back(a);
        }
    }
    // OUT_DIR, then the scale unless a window sets it, then the filter.
    const bool window = o.windowW > 0;
    // Judged after the loop, because --window may stand behind the positional words and changes
    // how many are allowed.
    if (positional.empty() || positional.size() > (window ? 2u : 3u)) return false;
    o.out = positional[0];
    if (!window && positional.size() > 1 &&
        !(number(positional[1].c_str(), o.scale) && o.scale > 0 && o.scale <= 4))
        return false;
    // "out 2 store" has its filter at index 2, and "out store --window 1080x1920" at index 1.
    // Without a window the second word is read as the scale, so a filter needs the scale written
    // before it.
    const size_t filterAt = window ? 1 : 2;
    if (positional.size() > filterAt) o.filter = positional[filterAt];
    return true;
}

// The frame as a window of that size shows it: fitted whole and centred, bars around it, and
// drawn without blending, as the window copies it.
display::BitmapData inWindow(const display::BitmapData& frame, const platform::Viewport& v, int w,
                             int h) {
    display::BitmapData out(w, h, platform::Viewport::BAR_COLOUR);
    uint32_t* to = out.data();
    const int x0 = static_cast<int>(v.offsetX), y0 = static_cast<int>(v.offsetY);
    // Rows of `out` are w pixels long: with offsets (0, 60) and w 1080, the frame's first pixel
    // lands at index 60 * 1080 = 64800. The range test drops whatever would fall outside the
    // window, and the OR makes each copied pixel opaque.
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (x0 + x >= 0 && x0 + x < w && y0 + y >= 0 && y0 + y < h)
                to[static_cast<size_t>(y0 + y) * w + x0 + x] = frame.getPixel32(x, y) | 0xFF000000u;
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    bool help = false;
    if (!parse(argc, argv, opt, help)) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    if (help) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    const std::filesystem::path& out = opt.out;
    const bool window = opt.windowW > 0;
    const platform::Viewport view =
        window ? platform::Viewport::fit(opt.windowW, opt.windowH) : platform::Viewport{};
    // In a window the fitted scale replaces the option, so the frame is drawn at its final size
    // and inWindow only has to copy it.
    const double scale = window ? view.scale : opt.scale;
    try {
        // Makes missing parent folders too and accepts an existing one; a failure throws before
        // any screen is drawn.
        std::filesystem::create_directories(out);
        const int windowW = window ? opt.windowW : static_cast<int>(std::lround(480 * scale));
        const int windowH =
            window ? opt.windowH
                   : (scale == 1 ? 800 : static_cast<int>(std::lround(windowW * 16.0 / 9)));
        // Thumbnails of the sheets: a quarter of the design space wide, captioned.
        constexpr int CELL_W = 240, CAPTION = 26, GAP = 10, COLUMNS = 6;
        // Pictures are kept until all screens are done, as the sheets are drawn last. The map
        // orders areas by name, while the screens of an area keep the tour's order.
        std::map<std::string,
                 std::vector<std::pair<std::string, std::shared_ptr<display::BitmapData>>>>
            sheets;
        int faults = 0;
        for (const auto& screen : headless::tourScreens()) {
            // Tested before a rig is made, so a skipped screen costs nothing. The match is
            // case-sensitive and looks at the name, not the area.
            if (!opt.filter.empty() && screen.name.find(opt.filter) == std::string::npos) continue;
            // A new rig for each pass; it is gone at the end of the pass, and only the shared
            // pixels outlive it.
            headless::TourRig rig;
            screen.open(rig);
            display::Renderer renderer;
            auto pixels = std::make_shared<display::BitmapData>();
            renderer.render(rig.stage(), *pixels, scale);
            if (window) *pixels = inWindow(*pixels, view, opt.windowW, opt.windowH);
            writePng(*pixels, out / (screen.area + "-" + screen.name + ".png"));
            sheets[screen.area].push_back({screen.name, pixels});
            if (opt.dump) tree(rig.stage(), "");
            if (opt.atX >= 0) {
                // What a tap there reaches, and the holders above it.
                for (auto o = rig.stage().objectUnderPoint(opt.atX, opt.atY); o; o = o->parent()) {
                    const auto b = o->stageBounds();
                    std::printf("  %s %s", o->name().c_str(), typeid(*o).name());
                    if (b) std::printf(" (%.0f,%.0f %.0fx%.0f)", b->x, b->y, b->width, b->height);
                    std::printf("\n");
                }
            }
            if (opt.check) {
                for (const auto& f : headless::checkLayout(rig.stage(), windowW, windowH)) {
                    std::printf("%s: %s\n", screen.name.c_str(), f.describe().c_str());
                    ++faults;
                }
                // These are notes: they are printed but not added to the fault count.
                for (const auto& c : headless::helpClusterCovers(rig.stage()))
                    std::printf("%s: note: the help's buttons lie over %s\n", screen.name.c_str(),
                                c.c_str());
            }
            std::printf("%s/%s\n", screen.area.c_str(), screen.name.c_str());
            // Flushed per screen, so that with output going to a pipe or file the finished screens
            // are on record if a later one crashes.
            std::fflush(stdout);
        }
        display::Renderer renderer;
        for (const auto& [area, shots] : sheets) {
            const int n = static_cast<int>(shots.size());
            const auto& first = *shots.front().second;
            // The first picture sets the cell height for the whole sheet: 480 x 800 gives 240 *
            // 800 / 480 = 400.
            const int cellH =
                static_cast<int>(std::lround(CELL_W * double(first.height()) / first.width()));
            // Rows are rounded up: 8 screens take 6 columns and (8 + 5) / 6 = 2 rows. With cells
            // 400 high the sheet is 10 + 6 * 250 = 1510 wide and 10 + 2 * 436 = 882 high.
            const int cols = std::min(n, COLUMNS), rows = (n + COLUMNS - 1) / COLUMNS;
            display::BitmapData sheet(GAP + cols * (CELL_W + GAP),
                                      GAP + rows * (cellH + CAPTION + GAP),
                                      platform::Viewport::BAR_COLOUR);
            for (int i = 0; i < n; ++i) {
                // Left to right, then down: i = 7 is column 1 of row 1, at x = 10 + 250 = 260 and,
                // with cells 400 high, y = 10 + 436 = 446.
                const double x = GAP + (i % COLUMNS) * (CELL_W + GAP);
                const double y = GAP + (i / COLUMNS) * (cellH + CAPTION + GAP);
                display::Bitmap pic(shots[static_cast<size_t>(i)].second, true);
                // Scales by width alone, so a picture 480 wide is halved and one 1080 wide shrinks
                // to the same 240.
                const double k = static_cast<double>(CELL_W) / pic.bitmapData()->width();
                renderer.drawObject(pic, sheet, {k, 0, 0, k, x, y});
                display::TextField caption;
                caption.setFieldSize(CELL_W, CAPTION);
                auto f = caption.defaultTextFormat();
                f.size = 14;
                f.color = 0xF4F8FB;
                caption.setDefaultTextFormat(f);
                caption.setText(shots[static_cast<size_t>(i)].first);
                renderer.drawObject(caption, sheet, {1, 0, 0, 1, x, y + cellH + 2});
            }
            writePng(sheet, out / ("sheet-" + area + ".png"));
        }
        // Layout faults change only this count; the exit code stays 0, so a script has to read the
        // output.
        if (opt.check) std::printf("%d faults\n", faults);
    } catch (const std::exception& e) {
        // The first exception ends the whole tour. Pictures already written stay in the folder,
        // but sheets not yet reached are not made.
        std::fprintf(stderr, "screen-tour: %s\n", e.what());
        return 1;
    }
    return 0;
}
