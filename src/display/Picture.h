#pragma once
#include <cairo.h>
#include <pixman.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace display {

// A drawing rasterised once, kept to be blitted with a transform: an ARGB32 surface that
// covers the local rectangle starting at (originX, originY), at `scale` device pixels per
// local unit.
struct Picture {
    Picture() = default;
    Picture(cairo_surface_t* s, double ox, double oy, double sc)
        : surface(s), originX(ox), originY(oy), scale(sc) {}
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int width() const;
    int height() const;
    size_t bytes() const {
        return static_cast<size_t>(width()) * static_cast<size_t>(height()) * 4;
    }

    // Where the picture has any ink, as rectangles of its pixels (runs of square tiles along
    // each row of tiles, each shrunk to the ink it holds), found on first use: what a blit of it
    // can change.
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };
    const std::vector<Area>& inked() const;
    // A rectangle of its pixels that are all fully opaque (empty when there is none), found on
    // first use: what a plain blit of it hides.
    const Area& opaque() const;
    // Rectangles of whole tiles that are all fully opaque, the largest first (a few at most).
    const std::vector<Area>& solid() const;
    // A large rectangle of its pixels that are all one colour (empty when there is none), and
    // that colour as a pixman solid fill, found on first use: a dimming layer composited there
    // reads no source, and a clear stretch is not composited at all.
    const Area& even() const;
    uint32_t evenColour() const { return even(), evenColour_; }
    pixman_image_t* evenFill() const;

    // Its pixels as a pixman image, made on first use, for blits straight onto whole pixels;
    // null unless the surface is ARGB32.
    pixman_image_t* pixels() const;

    cairo_surface_t* surface = nullptr;
    double originX = 0;
    double originY = 0;
    double scale = 1;

private:
    mutable std::vector<Area> inked_;
    mutable bool inkedFound_ = false;
    mutable Area opaque_;
    mutable bool opaqueFound_ = false;
    mutable std::vector<Area> solid_;
    mutable bool solidFound_ = false;
    mutable pixman_image_t* pixels_ = nullptr;
    mutable Area even_;
    mutable uint32_t evenColour_ = 0;
    mutable bool evenFound_ = false;
    mutable pixman_image_t* evenFill_ = nullptr;
};

using PicturePtr = std::shared_ptr<Picture>;

// The scale a picture is made at to draw crisply at `wanted` device pixels per unit: a step of
// a quarter octave at or above it, so that small changes of scale reuse the same picture.
double pictureScaleFor(double wanted);

}  // namespace display
