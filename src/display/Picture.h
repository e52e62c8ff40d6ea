#pragma once
#include <cairo.h>
#include <pixman.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace display {

// A drawing rasterised once, kept to be blitted with a transform: an ARGB32 surface that
// covers the local rectangle starting at (originX, originY), at `scale` device pixels per
// local unit. A large picture that is mostly clear or of one colour may be kept compact instead
// (`compact()`), with `surface` null: only its areas with pixels, each a surface of its own, and
// a stretch of one colour as that colour.
struct Picture {
    Picture() = default;
    Picture(cairo_surface_t* s, double ox, double oy, double sc)
        : surface(s), originX(ox), originY(oy), scale(sc) {}
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int width() const;
    int height() const;
    // The bytes of its pixels whole, which is what the art store's budget counts, however the
    // picture is kept (so which pictures the store keeps does not hang on how they are kept).
    size_t bytes() const {
        return static_cast<size_t>(width()) * static_cast<size_t>(height()) * 4;
    }
    // What its pixels take in memory as it is kept.
    size_t heldBytes() const;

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
    // null unless the surface is ARGB32 (and for a picture kept in pieces).
    pixman_image_t* pixels() const;

    // Lets go of the whole surface when the picture is large and mostly clear or one colour:
    // it keeps only the areas that have pixels (`pieces()`), and a large stretch of one colour
    // as that colour alone (`colourArea()`, of `evenColour()`); every other pixel is clear. A
    // layer of a few bubbles across the screen then costs what its bubbles cover, a dimming
    // layer next to nothing. What it finds of its pixels (ink, opaque and solid rectangles, its
    // even colour) is found first and stays. True when it is kept so.
    bool compact();
    // An area with pixels, `area` in the picture's pixels, with its pixels.
    struct Piece {
        Area area;
        cairo_surface_t* surface = nullptr;
        pixman_image_t* pixels = nullptr;
    };
    bool inPieces() const { return inPieces_; }
    const std::vector<Piece>& pieces() const { return pieces_; }
    const Area& colourArea() const { return colourArea_; }
    // The even colour as one pixel, for Cairo to repeat over the colour area (null without one).
    cairo_surface_t* evenPattern() const { return evenPattern_; }
    // Every pixel in one ARGB32 surface, for what reads the picture whole (a scaled or turned
    // blit, a tinted copy): its own surface, or one put together from its pieces. A reference
    // the caller destroys; null when there is no memory for it.
    cairo_surface_t* wholeSurface() const;

    cairo_surface_t* surface = nullptr;
    double originX = 0;
    double originY = 0;
    double scale = 1;

private:
    bool inPieces_ = false;
    int width_ = 0, height_ = 0;  // while in pieces
    size_t pieceBytes_ = 0;
    std::vector<Piece> pieces_;
    Area colourArea_;
    cairo_surface_t* evenPattern_ = nullptr;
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
