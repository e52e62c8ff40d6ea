// render-symbol NAME FRAME OUT.png [scale]
// Draws one symbol of the game, as its file draws it, at one frame into a PNG, so that the art
// can be looked at while it is made. The picture covers what the symbol draws, with a margin.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include "display/BitmapData.h"
#include "display/Fonts.h"
#include "display/Renderer.h"
#include "platform/Assets.h"
#include "platform/PngEncoder.h"
#include "reuse/GameSymbols.h"

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: render-symbol NAME FRAME OUT.png [scale]\n");
        return 2;
    }
    const std::string name = argv[1];
    const double frame = std::atof(argv[2]);
    const std::string out = argv[3];
    const double scale = argc == 5 ? std::atof(argv[4]) : 1.0;
    if (!(scale > 0 && scale <= 8)) {
        std::fprintf(stderr, "render-symbol: the scale must lie in (0, 8]\n");
        return 2;
    }
    try {
        display::registerFonts(platform::assetPath("fonts"));
        auto& lib = GameSymbols::library();
        if (!lib.has(name)) {
            std::fprintf(stderr, "render-symbol: no symbol named \"%s\"\n", name.c_str());
            return 1;
        }
        auto clip = lib.createPlain(name);
        clip->gotoAndStop(frame);
        const auto b = clip->boundsIn(clip.get());
        const double margin = 4;
        const double left = b ? b->left() - margin : 0, top = b ? b->top() - margin : 0;
        const double w = b ? b->width + 2 * margin : 16, h = b ? b->height + 2 * margin : 16;
        display::BitmapData pixels(static_cast<int>(std::ceil(w * scale)),
                                   static_cast<int>(std::ceil(h * scale)));
        display::Matrix m{scale, 0, 0, scale, -left * scale, -top * scale};
        display::Renderer renderer;
        renderer.drawObject(*clip, pixels, m);
        const auto png = platform::encodePng(pixels);
        std::ofstream f(out, std::ios::binary);
        f.write(reinterpret_cast<const char*>(png.data()),
                static_cast<std::streamsize>(png.size()));
        if (png.empty() || !f) {
            std::fprintf(stderr, "render-symbol: cannot write %s\n", out.c_str());
            return 1;
        }
        std::printf("%s frame %d of %d: %dx%d px, from (%g, %g)\n", name.c_str(),
                    clip->currentFrame(), clip->totalFrames(), pixels.width(), pixels.height(),
                    left, top);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "render-symbol: %s\n", e.what());
        return 1;
    }
    return 0;
}
