#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "display/Geometry.h"
#include "display/Picture.h"
#include "display/RenderQuality.h"

namespace display {

// One SVG file, parsed once. Its pictures (the whole drawing or one element by id) are made
// once per scale and quality and shared by every shape that shows the same art.
class SvgArt {
public:
    ~SvgArt();
    SvgArt(const SvgArt&) = delete;
    SvgArt& operator=(const SvgArt&) = delete;

    // Bounds in the drawing's own units (its viewBox): of the element with that id, or of the
    // whole drawing for an empty id. None for an unknown id.
    std::optional<Rectangle> bounds(const std::string& id) const;
    bool hasElement(const std::string& id) const;
    // The picture at `scale` device pixels per unit, made on first use; null when nothing is
    // drawn (an unknown id, an empty element).
    PicturePtr picture(const std::string& id, double scale, RenderQuality quality);

private:
    friend class SvgCache;
    SvgArt(void* handle, double width, double height);
    void* handle_;  // RsvgHandle
    double width_, height_;
    mutable std::map<std::string, std::optional<Rectangle>> boundsById_;
    std::map<std::tuple<std::string, double, RenderQuality>, PicturePtr> pictures_;
};

// The process-wide store of parsed SVG art.
class SvgCache {
public:
    static SvgCache& shared();

    // The art of a file, parsed on first use; null when it cannot be read or parsed.
    std::shared_ptr<SvgArt> art(const std::filesystem::path& file);
    // Art parsed from SVG text held in memory, under a name of the caller's choice.
    std::shared_ptr<SvgArt> artFromData(const std::string& key, const std::string& svgText);

    // Pictures rasterised since the start (or the last clear), for tests and benchmarks.
    int rasterisations() const { return rasterisations_; }
    // Forgets every parsed file and picture.
    void clear();

private:
    friend class SvgArt;
    std::map<std::string, std::shared_ptr<SvgArt>> arts_;
    int rasterisations_ = 0;
};

}  // namespace display
