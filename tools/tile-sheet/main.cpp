// tile-sheet OUT.png [store|tile|owned] [FILTER] [columns] [scale]
// Draws the item tiles side by side into one PNG, so that the thumbnails can be looked at
// together: "store" draws the store tiles (captioned with their
// reference where they have no thumb name), "tile" the counted tiles, each with a count of 3,
// "owned" the store tiles marked as owned and counted. FILTER keeps the references that contain it,
// or "@first:count" a run of frames.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include "display/BitmapData.h"
#include "display/Fonts.h"
#include "display/Renderer.h"
#include "display/TextField.h"
#include "inventory/ItemTile.h"
#include "platform/Assets.h"
#include "platform/PngEncoder.h"
#include "reuse/GameSymbols.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: tile-sheet OUT.png [store|tile|owned] [FILTER] [columns] [scale]\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string kind = argc > 2 ? argv[2] : "store";
    const std::string filter = argc > 3 ? argv[3] : "";
    const int columns = argc > 4 ? std::atoi(argv[4]) : 12;
    const double scale = argc > 5 ? std::atof(argv[5]) : 1.0;
    try {
        display::registerFonts(platform::assetPath("fonts"));
        auto& lib = GameSymbols::library();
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
        const double w = kind == "tile" ? 272 : 100, h = kind == "tile" ? 256 : 112, gap = 6;
        const int rows = (static_cast<int>(refs.size()) + columns - 1) / columns;
        display::BitmapData pixels(static_cast<int>(std::ceil((columns * (w + gap) + gap) * scale)),
                                   static_cast<int>(std::ceil((rows * (h + gap) + gap) * scale)),
                                   0xFF2E4A62);
        display::Renderer renderer;
        for (size_t i = 0; i < refs.size(); ++i) {
            std::shared_ptr<display::MovieClip> clip;
            if (kind == "tile") {
                auto tile = ItemTile::inventoryTile(refs[i]);
                tile->incrementCount();
                tile->incrementCount();
                tile->setTextCount();
                clip = tile;
            } else {
                clip = ItemTile::create(refs[i]);
                if (!clip) continue;
                // The caption the store writes, or the reference where the item has none.
                auto tf = clip->getChildByNameAs<display::TextField>("name_TF");
                if (tf && tf->text().empty()) tf->setText(refs[i].substr(0, 13));
                if (kind == "owned") {
                    clip->getChildByName("purch")->setAlpha(0.9);
                    ItemTile::setTextCount(*std::static_pointer_cast<StoreItem>(clip), 2);
                }
            }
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
