/*
 * Finds where each text really shows by drawing the stage twice, with and without its texts, and
 * comparing the pixels. A walk of the tree first gathers the texts, button areas and covering
 * layers, and texts beneath a later layer are dropped. Each remaining field that leaves enough ink
 * yields one record with its pixel box, its strongest colours and what lies behind them, its size
 * and whether it sits on a button.
 */
#include "headless/TextInk.h"

#include <algorithm>
#include <cmath>

#include "display/DisplayObjectContainer.h"
#include "display/Renderer.h"
#include "display/TextField.h"
#include "headless/LayoutCheck.h"
#include "platform/desktop/DesktopHost.h"
#include "reuse/StdInvisBtn.h"

namespace headless {

namespace {

constexpr int INK = 48;  // a channel changed by this much where a text is drawn

struct Found {
    display::TextField* field;
    std::string path;
    double alpha;
    int order;
};

struct Layer {
    display::Rectangle bounds;
    int order;
};

struct Collected {
    std::vector<Found> texts;
    std::vector<display::Rectangle> buttons;
    std::vector<Layer> layers;  // laid over what is beneath on purpose: a help page, a pop-up
    int order = 0;
};

// Visits a parent before its children, so a higher order means painted later. Alpha multiplies on
// the way down: a field at 0.6 in a parent at 0.8 comes to 0.48 and is left out as too faint. An
// invisible object ends its whole branch.
void collect(display::DisplayObject& o, const std::string& parentPath, double alpha,
             Collected& out) {
    if (!o.visible()) return;
    const int order = out.order++;
    const std::string path = parentPath.empty()
                                 ? (o.name().empty() ? "stage" : o.name())
                                 : parentPath + "." + (o.name().empty() ? "?" : o.name());
    alpha *= std::clamp(o.alpha(), 0.0, 1.0);
    if (auto* tf = dynamic_cast<display::TextField*>(&o)) {
        if (alpha >= 0.5 && tf->text().find_first_not_of(" \n\t") != std::string::npos)
            out.texts.push_back({tf, path, alpha, order});
        return;
    }
    if (dynamic_cast<StdInvisBtn*>(&o) && o.mouseEnabled())
        if (auto b = o.stageBounds()) out.buttons.push_back(*b);
    const auto& layers = layersOverOthers();
    // A layer takes its number before its children do, so texts inside it count as above it and
    // are kept.
    if (std::find(layers.begin(), layers.end(), o.name()) != layers.end())
        if (auto b = o.stageBounds()) out.layers.push_back({*b, order});
    if (auto* c = o.asContainer())
        for (const auto& ch : c->children()) collect(*ch, path, alpha, out);
}

bool overlaps(const display::Rectangle& a, const display::Rectangle& b) {
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() &&
           b.top() < a.bottom();
}

uint32_t rgb(uint32_t argb) {
    return argb & 0xFFFFFF;
}

}  // namespace

// The largest change in a single channel, not the sum: 0x102030 against 0x104035 gives 32, from
// the middle one.
int TextShots::difference(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift : {0, 8, 16})
        d = std::max(d, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                 static_cast<int>((b >> shift) & 0xFF)));
    return d;
}

// Relative luminance as WCAG defines it, from 0 for black to 1 for white.
double TextShots::luminance(uint32_t c) {
    auto channel = [](uint32_t v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((c >> 16) & 0xFF) + 0.7152 * channel((c >> 8) & 0xFF) +
           0.0722 * channel(c & 0xFF);
}

// The order of the colours does not matter. Equal ones give 1, black and white 1.05 / 0.05 = 21.
double TextShots::contrast(uint32_t a, uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TextShots::TextShots(display::Stage& stage, int windowW, int windowH) {
    scale_ = platform::Viewport::fit(windowW, windowH).scale;
    Collected all;
    collect(stage, "", 1, all);
    const auto& buttons = all.buttons;
    // A text beneath a layer laid over it on purpose (dimmed by a help page or a pop-up) is not
    // there to be read.
    std::vector<Found> found;
    for (const auto& f : all.texts) {
        const auto b = f.field->stageBounds();
        const bool under = b && std::any_of(all.layers.begin(), all.layers.end(), [&](auto& l) {
                               return l.order > f.order && overlaps(l.bounds, *b);
                           });
        if (!under) found.push_back(f);
    }

    display::Renderer renderer;
    renderer.render(stage, with_, scale_);
    // Hides the texts under layers too, not just the found ones. Plain true restores them below,
    // because collect takes in only visible fields. Texts it passed over stay in both pictures and
    // cancel out.
    for (const auto& f : all.texts) f.field->setVisible(false);
    display::Renderer plain;
    plain.render(stage, without_, scale_);
    for (const auto& f : all.texts) f.field->setVisible(true);

    const int w = with_.width(), h = with_.height();
    for (const auto& f : found) {
        const auto b = f.field->stageBounds();
        if (!b) continue;
        // Stage units become pixels here, rounded outwards and clipped to the picture.
        const int x0 = std::max(0, static_cast<int>(std::floor(b->left() * scale_)));
        const int y0 = std::max(0, static_cast<int>(std::floor(b->top() * scale_)));
        const int x1 = std::min(w, static_cast<int>(std::ceil(b->right() * scale_)));
        const int y1 = std::min(h, static_cast<int>(std::ceil(b->bottom() * scale_)));
        if (x1 <= x0 || y1 <= y0) continue;
        // A field that paints its own box: the text lies on that box, not on what is beneath.
        const bool box = f.field->background();
        const uint32_t boxColour = f.field->backgroundColor();
        auto behind = [&](int i) { return box ? boxColour : rgb(without_.data()[i]); };

        TextInk ink;
        // The box starts inside out, so the first inked pixel sets all four edges. Right and
        // bottom lie one past the last inked pixel.
        ink.left = x1, ink.top = y1, ink.right = x0, ink.bottom = y0;
        int most = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const int i = y * w + x;
                const int d = difference(rgb(with_.data()[i]), behind(i));
                if (d < INK) continue;
                most = std::max(most, d);
                ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x + 1);
                ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y + 1);
            }
        if (most == 0) continue;  // covered, or drawn in the colour of what lies behind
        for (int y = ink.top; y < ink.bottom; ++y)
            for (int x = ink.left; x < ink.right; ++x) {
                const int i = y * w + x;
                const uint32_t shown = rgb(with_.data()[i]);
                // Keeps the pixels with at least nine tenths of the strongest change, 180 when
                // that is 200, so the blended edges of the letters do not water down the colours.
                if (difference(shown, behind(i)) * 10 < most * 9) continue;
                ink.coreInk.push_back(shown);
                ink.coreBehind.push_back(behind(i));
            }
        ink.field = f.field;
        ink.path = f.path;
        const auto& format = f.field->textFormat();
        // The root of the determinant is the mean scale of the matrix, whatever its rotation:
        // doubled both ways it is 2, and a size of 12 becomes 24. The window scale is not
        // included, so the size is not in picture pixels as the box is.
        const double unit =
            std::sqrt(std::abs(f.field->concatenatedMatrix().a * f.field->concatenatedMatrix().d -
                               f.field->concatenatedMatrix().b * f.field->concatenatedMatrix().c));
        ink.size = format.size * unit;
        ink.bold = format.bold;
        // Back from pixels to stage units, in which the button areas are held. Buttons of half the
        // 480 x 800 stage or more do not count.
        const double cx = (ink.left + ink.right) / 2.0 / scale_;
        const double cy = (ink.top + ink.bottom) / 2.0 / scale_;
        ink.onButton = std::any_of(buttons.begin(), buttons.end(), [&](const auto& r) {
            return r.contains(cx, cy) && r.width * r.height < 480 * 800 / 2;
        });
        texts_.push_back(std::move(ink));
    }
}

}  // namespace headless
