/*
 * Recolours and filters premultiplied ARGB pixels in place, keeping no state between calls.
 * paramsOf flattens a filter variant into FilterParams, with offsets in device pixels;
 * filterPadding and applyFilter both start from it and share blurRadius and passesOf, so the room
 * reserved follows the reach of the blur. applyFilter copies the shape's alpha into a plane, has
 * boxBlurAlpha smear it through blurRow, then mixes filter colour and object pixel by pixel. The
 * colour transforms stand apart from that path.
 */
#include "display/Filters.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

namespace display {

namespace {

constexpr double PI = 3.14159265358979323846;

inline uint32_t clampByte(double v) {
    return v <= 0 ? 0u : v >= 255 ? 255u : static_cast<uint32_t>(v + 0.5);
}

int blurRadius(double blur, double scale) {
    if (!std::isfinite(blur) || !std::isfinite(scale)) return 0;
    // A blur of b stage pixels spreads each pass over a box b pixels wide.
    return std::clamp(static_cast<int>(std::lround(blur * scale / 2)), 0, 256);
}

int passesOf(int quality) {
    return std::clamp(quality, 1, 3);
}

// `in` is contiguous; `out` takes every step-th byte (a row or a column).
void blurRow(const uint8_t* in, uint8_t* out, int n, int step, int r, std::vector<uint32_t>& tmp) {
    // Sliding sum over a box of 2r+1, with nothing beyond the edges.
    tmp.assign(static_cast<size_t>(n), 0);
    const uint32_t box = static_cast<uint32_t>(2 * r + 1);
    uint32_t sum = 0;
    // The sum starts with in[0..r-1]; each step then adds the byte entering on the right and drops
    // the one leaving on the left. With r = 1, the bytes 0, 90, 0 give sums of 90, 90, 90 and come
    // out as 30, 30, 30.
    for (int i = 0; i < std::min(r, n); ++i) sum += in[i];
    for (int i = 0; i < n; ++i) {
        if (i + r < n) sum += in[i + r];
        if (i - r - 1 >= 0) sum -= in[i - r - 1];
        tmp[static_cast<size_t>(i)] = sum;
    }
    for (int i = 0; i < n; ++i) {
        out[i * step] = static_cast<uint8_t>((tmp[static_cast<size_t>(i)] + box / 2) / box);
    }
}

struct FilterParams {
    uint32_t color;
    double alpha, blurX, blurY, strength;
    int quality;
    bool inner, knockout, hideObject;
    double dx, dy;
};

FilterParams paramsOf(const BitmapFilter& f, double scale) {
    return std::visit(
        [scale](const auto& v) -> FilterParams {
            using T = std::decay_t<decltype(v)>;
            FilterParams p{v.color, v.alpha,    v.blurX, v.blurY, v.strength, v.quality,
                           v.inner, v.knockout, false,   0,       0};
            if constexpr (std::is_same_v<T, DropShadowFilter>) {
                const double rad = v.angle * PI / 180;
                // Distance 4 at angle 0 and scale 2 moves the shadow 8 pixels to the right.
                p.dx = v.distance * std::cos(rad) * scale;
                p.dy = v.distance * std::sin(rad) * scale;
                p.hideObject = v.hideObject;
            }
            return p;
        },
        f);
}

}  // namespace

ColorTransform concatColorTransforms(const ColorTransform& o, const ColorTransform& i) {
    ColorTransform r;
    r.redMultiplier = o.redMultiplier * i.redMultiplier;
    r.greenMultiplier = o.greenMultiplier * i.greenMultiplier;
    r.blueMultiplier = o.blueMultiplier * i.blueMultiplier;
    r.alphaMultiplier = o.alphaMultiplier * i.alphaMultiplier;
    // outer(inner(c)) scales the inner offset by the outer multiplier: 10 under a multiplier of
    // 0.5 and an offset of 20 becomes 25. Nothing is clamped between the two steps.
    r.redOffset = o.redMultiplier * i.redOffset + o.redOffset;
    r.greenOffset = o.greenMultiplier * i.greenOffset + o.greenOffset;
    r.blueOffset = o.blueMultiplier * i.blueOffset + o.blueOffset;
    r.alphaOffset = o.alphaMultiplier * i.alphaOffset + o.alphaOffset;
    return r;
}

void applyColorTransform(uint32_t* px, size_t count, const ColorTransform& ct) {
    const bool alphaOnly = ct.redMultiplier == 1 && ct.greenMultiplier == 1 &&
                           ct.blueMultiplier == 1 && ct.redOffset == 0 && ct.greenOffset == 0 &&
                           ct.blueOffset == 0 && ct.alphaOffset == 0;
    if (alphaOnly) {
        // Premultiplied pixels scale as a whole.
        const double m = std::clamp(ct.alphaMultiplier, 0.0, 1.0);
        // Fixed point with 256 as one: a multiplier of 1 leaves pixels unchanged, and 0.5 (k =
        // 128) turns 200 into 100.
        const uint32_t k = static_cast<uint32_t>(m * 256 + 0.5);
        for (size_t n = 0; n < count; ++n) {
            const uint32_t p = px[n];
            // Two channels share one multiply. Each product is at most 255 * 256, which fits its
            // 16-bit half and cannot spill into its neighbour. Alpha and green are shifted down
            // first, so their products land in place without a shift back.
            const uint32_t rb = ((p & 0x00FF00FFu) * k >> 8) & 0x00FF00FFu;
            const uint32_t ag = ((p >> 8) & 0x00FF00FFu) * k & 0xFF00FF00u;
            px[n] = ag | rb;
        }
        return;
    }
    for (size_t n = 0; n < count; ++n) {
        const uint32_t p = px[n];
        const double a = p >> 24;
        // Offsets apply to straight colour, so premultiplication is undone first. A clear pixel
        // has no colour to recover and starts from black; an alpha offset can still make it
        // visible.
        double r = 0, g = 0, b = 0;
        if (a > 0) {
            r = ((p >> 16) & 0xFF) * 255.0 / a;
            g = ((p >> 8) & 0xFF) * 255.0 / a;
            b = (p & 0xFF) * 255.0 / a;
        }
        const uint32_t na = clampByte(a * ct.alphaMultiplier + ct.alphaOffset);
        if (na == 0) {
            px[n] = 0;
            continue;
        }
        // Colours are clamped before the new alpha is multiplied in, so no channel ends above it.
        // Red 64 at alpha 128 is 127.5 straight; an offset of 51 makes 178.5, stored as 90.
        const double f = na / 255.0;
        const uint32_t nr =
            clampByte(std::clamp(r * ct.redMultiplier + ct.redOffset, 0.0, 255.0) * f);
        const uint32_t ng =
            clampByte(std::clamp(g * ct.greenMultiplier + ct.greenOffset, 0.0, 255.0) * f);
        const uint32_t nb =
            clampByte(std::clamp(b * ct.blueMultiplier + ct.blueOffset, 0.0, 255.0) * f);
        px[n] = (na << 24) | (nr << 16) | (ng << 8) | nb;
    }
}

void applyColorTransform(BitmapData& bitmap, const ColorTransform& ct) {
    applyColorTransform(bitmap.data(),
                        static_cast<size_t>(bitmap.width()) * static_cast<size_t>(bitmap.height()),
                        ct);
}

void boxBlurAlpha(uint8_t* alpha, int width, int height, int stride, int rx, int ry, int passes) {
    if (width <= 0 || height <= 0) return;
    std::vector<uint32_t> tmp;
    std::vector<uint8_t> line(static_cast<size_t>(std::max(width, height)));
    for (int p = 0; p < passes; ++p) {
        if (rx > 0) {
            for (int y = 0; y < height; ++y) {
                uint8_t* row = alpha + static_cast<ptrdiff_t>(y) * stride;
                std::copy(row, row + width, line.begin());
                blurRow(line.data(), row, width, 1, rx, tmp);
            }
        }
        if (ry > 0) {
            // Columns are gathered into line because blurRow reads contiguous input; it writes
            // them back with stride as its step.
            for (int x = 0; x < width; ++x) {
                for (int y = 0; y < height; ++y)
                    line[static_cast<size_t>(y)] = alpha[y * stride + x];
                blurRow(line.data(), alpha + x, height, stride, ry, tmp);
            }
        }
    }
}

FilterPadding filterPadding(const BitmapFilter& f, double scale) {
    const FilterParams p = paramsOf(f, scale);
    if (p.inner) return {};
    const int passes = passesOf(p.quality);
    // Each pass reaches one radius further, plus a spare pixel. Blur 4, scale 2, quality 1 and an
    // offset of 8 to the right give 5 on the left and 13 on the right.
    const int sx = blurRadius(p.blurX, scale) * passes + 1;
    const int sy = blurRadius(p.blurY, scale) * passes + 1;
    auto up = [](double v) { return static_cast<int>(std::ceil(std::max(0.0, v))); };
    return {sx + up(-p.dx), sy + up(-p.dy), sx + up(p.dx), sy + up(p.dy)};
}

void applyFilter(uint32_t* pixels, int w, int h, int stride, const BitmapFilter& f, double scale) {
    if (w <= 0 || h <= 0) return;
    const FilterParams p = paramsOf(f, scale);
    const int stridePx = stride / 4;
    const int dx = static_cast<int>(std::lround(p.dx));
    const int dy = static_cast<int>(std::lround(p.dy));
    // The shape's alpha (inverted for inner filters), moved by the shadow's offset.
    std::vector<uint8_t> plane(static_cast<size_t>(w) * static_cast<size_t>(h), p.inner ? 255 : 0);
    for (int y = 0; y < h; ++y) {
        const int sy = y - dy;
        // Cells whose source lies outside the picture keep the fill value, which stands for empty:
        // 0, or 255 once inverted.
        if (sy < 0 || sy >= h) continue;
        for (int x = 0; x < w; ++x) {
            const int sx = x - dx;
            if (sx < 0 || sx >= w) continue;
            const uint8_t a = static_cast<uint8_t>(pixels[sy * stridePx + sx] >> 24);
            plane[static_cast<size_t>(y) * w + x] = p.inner ? 255 - a : a;
        }
    }
    boxBlurAlpha(plane.data(), w, h, w, blurRadius(p.blurX, scale), blurRadius(p.blurY, scale),
                 passesOf(p.quality));
    const double strength = std::isfinite(p.strength) ? std::max(0.0, p.strength) : 1;
    const double fa = std::clamp(std::isfinite(p.alpha) ? p.alpha : 1, 0.0, 1.0);
    const double cr = (p.color >> 16) & 0xFF, cg = (p.color >> 8) & 0xFF, cb = p.color & 0xFF;
    for (int y = 0; y < h; ++y) {
        uint32_t* row = pixels + static_cast<ptrdiff_t>(y) * stridePx;
        for (int x = 0; x < w; ++x) {
            const uint32_t o = row[x];
            const double oa = (o >> 24) / 255.0;
            // Strength is capped before the filter's alpha applies: a blurred 0.75 at strength 2
            // becomes 1, and alpha 0.5 then gives 0.5.
            const double g =
                std::min(1.0, plane[static_cast<size_t>(y) * w + x] / 255.0 * strength) * fa;
            double ga, keep;  // filter colour's alpha, and how much of the object stays
            if (p.inner) {
                ga = g * oa;  // only inside the shape
                keep = p.knockout ? 0 : 1 - g;
            } else {
                // The object lies on top, so colour fills only the share it leaves clear: object
                // alpha 51 with g = 0.5 gives ga = 0.4 and a final alpha of 102 + 51 = 153. A
                // hidden object without knockout covers nothing.
                ga = p.hideObject && !p.knockout ? g : g * (1 - oa);  // around the object
                keep = (p.knockout || p.hideObject) ? 0 : 1;
            }
            const double orr = (o >> 16) & 0xFF, og = (o >> 8) & 0xFF, ob = o & 0xFF;
            // An inner filter keeps the object's alpha; with knockout only the filter's own alpha
            // is left.
            const uint32_t na =
                p.inner
                    ? clampByte(((p.knockout ? 0 : 1) * (o >> 24)) + (p.knockout ? ga * 255 : 0))
                    : clampByte(ga * 255 + keep * (o >> 24));
            const uint32_t nr = clampByte(cr * ga + orr * keep);
            const uint32_t ng = clampByte(cg * ga + og * keep);
            const uint32_t nb = clampByte(cb * ga + ob * keep);
            // Channels are rounded separately, so alpha is raised to the largest of them to keep
            // the pixel validly premultiplied.
            row[x] = (std::max({na, nr, ng, nb}) << 24) | (nr << 16) | (ng << 8) | nb;
        }
    }
}

}  // namespace display
