// tile-sheet OUT.png [store|tile] [FILTER] [columns] [scale]
// Draws the item tiles side by side into one PNG, so that the thumbnails can be looked at
// together: "store" draws the store tiles, "tile" the counted tiles (each with a count of 3).
// FILTER keeps the references that contain it, or "@first:count" a run of frames.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include "display/BitmapData.h"
#include "display/Fonts.h"
#include "display/Renderer.h"
#include "display/SymbolLibrary.h"
#include "display/TextField.h"
#include "platform/Assets.h"
#include "platform/PngEncoder.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: tile-sheet OUT.png [store|tile] [FILTER] [columns] [scale]\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string kind = argc > 2 ? argv[2] : "store";
    const std::string filter = argc > 3 ? argv[3] : "";
    const int columns = argc > 4 ? std::atoi(argv[4]) : 12;
    const double scale = argc > 5 ? std::atof(argv[5]) : 1.0;
    try {
        display::registerFonts(platform::assetPath("fonts"));
        display::SymbolLibrary lib;
        lib.load(platform::assetPath("symbols"), platform::assetPath("art"));
        const std::string symbol = kind == "tile" ? "InventoryTile" : "InventoryTileStore";
        auto probe = lib.createPlain(symbol);
        std::vector<std::string> refs;
        // "@first:count" takes a run of frames instead.
        int first = 1, count = 1 << 30;
        if (!filter.empty() && filter[0] == '@')
            std::sscanf(filter.c_str(), "@%d:%d", &first, &count);
        for (const auto& l : probe->labels()) {
            const bool inRun = l.frame >= first && l.frame < first + count;
            if (filter.empty() ||
                (filter[0] == '@' ? inRun : l.name.find(filter) != std::string::npos))
                refs.push_back(l.name);
        }
        const double w = kind == "tile" ? 272 : 94, h = kind == "tile" ? 256 : 110, gap = 6;
        const int rows = (static_cast<int>(refs.size()) + columns - 1) / columns;
        display::BitmapData pixels(static_cast<int>(std::ceil((columns * (w + gap) + gap) * scale)),
                                   static_cast<int>(std::ceil((rows * (h + gap) + gap) * scale)),
                                   0xFF2E4A62);
        display::Renderer renderer;
        for (size_t i = 0; i < refs.size(); ++i) {
            auto clip = lib.createPlain(symbol);
            clip->gotoAndStop(refs[i]);
            if (auto tf = clip->getChildByNameAs<display::TextField>("name_TF"))
                tf->setHtmlText(refs[i].substr(0, 12));
            const double x = gap + (i % columns) * (w + gap), y = gap + (i / columns) * (h + gap);
            display::Matrix m{scale, 0, 0, scale, x * scale, y * scale};
            renderer.drawObject(*clip, pixels, m);
        }
        const auto png = platform::encodePng(pixels);
        std::ofstream f(out, std::ios::binary);
        f.write(reinterpret_cast<const char*>(png.data()),
                static_cast<std::streamsize>(png.size()));
        std::printf("%zu tiles\n", refs.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tile-sheet: %s\n", e.what());
        return 1;
    }
    return 0;
}
