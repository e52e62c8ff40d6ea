// render-symbol NAME FRAME OUT.png [scale]
// Draws one symbol of the game, as its file draws it, at one frame into a PNG, so that the art
// can be looked at while it is made. The picture covers what the symbol draws, with a margin.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <string>

#include "ToolArguments.h"
#include "display/BitmapData.h"
#include "display/Fonts.h"
#include "display/Renderer.h"
#include "platform/Assets.h"
#include "platform/PngEncoder.h"
#include "reuse/GameSymbols.h"

namespace {

constexpr const char* USAGE =
    "usage: render-symbol NAME FRAME OUT.png [scale]\n"
    "  Draws the symbol NAME of assets/symbols at FRAME (from 1) into OUT.png, with a margin.\n"
    "  scale       above 0 up to 8; 1 by default\n"
    "  -h, --help  this text\n";

}  // namespace

int main(int argc, char** argv) {
    const ToolArguments args(argc, argv);
    if (args.help) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    const auto& p = args.positional;
    double frame = 0, scale = 1;
    // The size tests stand before p[1] and p[3] are read, and `||` stops at the first failure. The
    // range is written as a negation so that a NaN scale, for which both comparisons are false, is
    // refused too.
    if (args.unknownOption || p.size() < 3 || p.size() > 4 || !ToolArguments::number(p[1], frame) ||
        (p.size() == 4 && !ToolArguments::number(p[3], scale)) || !(scale > 0 && scale <= 8)) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    const std::string& name = p[0];
    const std::string& out = p[2];
    try {
        display::registerFonts(platform::assetPath("fonts"));
        auto& lib = GameSymbols::library();
        // An unknown name exits 1, unlike bad usage, which exits 2; no file has been opened yet.
        if (!lib.has(name)) {
            std::fprintf(stderr, "render-symbol: no symbol named \"%s\"\n", name.c_str());
            return 1;
        }
        auto clip = lib.createPlain(name);
        clip->gotoAndStop(frame);
        const auto b = clip->boundsIn(clip.get());
        const double margin = 4;
        // A frame that draws nothing has no bounds and becomes a 16 x 16 picture from the origin.
        const double left = b ? b->left() - margin : 0, top = b ? b->top() - margin : 0;
        const double w = b ? b->width + 2 * margin : 16, h = b ? b->height + 2 * margin : 16;
        display::BitmapData pixels(static_cast<int>(std::ceil(w * scale)),
                                   static_cast<int>(std::ceil(h * scale)));
        // Moves the margin's corner to pixel (0, 0). Bounds at (-10, -20) of 50 x 30 give left
        // -14, top -24 and a size of 58 x 38; at scale 2 that is 116 x 76 pixels with an offset of
        // (28, 48), so the art starts at pixel (8, 8).
        display::Matrix m{scale, 0, 0, scale, -left * scale, -top * scale};
        display::Renderer renderer;
        renderer.drawObject(*clip, pixels, m);
        const auto png = platform::encodePng(pixels);
        std::ofstream f(out, std::ios::binary);
        f.write(reinterpret_cast<const char*>(png.data()),
                static_cast<std::streamsize>(png.size()));
        // Writing zero bytes leaves the stream good, so an empty encoding needs its own test. A
        // file that could not be opened shows up in the stream's state.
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
