#pragma once
#include <cstddef>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "display/Geometry.h"
#include "display/Picture.h"
#include "display/RenderQuality.h"

namespace display {

// One SVG file, parsed once. Its pictures (the whole drawing or one element by id) are made
// once per scale and quality and shared by every shape that shows the same art.
class SvgArt : public std::enable_shared_from_this<SvgArt> {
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
    // The same picture when it is made already; otherwise it is made on the cache's worker
    // thread (from a drawing of its own, parsed again there) and this gives nothing until a
    // later call, once it is done. For pictures that can wait, such as those for a new window size
    // while the old ones are shown scaled.
    // (The picture itself may be null: nothing drawn.)
    std::optional<PicturePtr> pictureWhenMade(const std::string& id, double scale,
                                              RenderQuality quality);

private:
    friend class SvgCache;
    friend class SvgWorker;
    SvgArt(void* handle, double width, double height, std::string file, std::string data);

    // The same drawing parsed again with every shape's edges left hard, for the low quality:
    // made on first use, null when it cannot be.
    void* crispHandle() const;
    void* handle_;             // RsvgHandle
    std::string file_, data_;  // where the drawing came from: a file, else SVG text
    mutable void* crisp_ = nullptr;
    mutable bool crispTried_ = false;
    double width_, height_;
    mutable std::map<std::string, std::optional<Rectangle>> boundsById_;
};

class SvgWorker;

// The process-wide store of parsed SVG art.
class SvgCache {
public:
    static SvgCache& shared();
    ~SvgCache();

    // The art of a file, parsed on first use; null when it cannot be read or parsed.
    std::shared_ptr<SvgArt> art(const std::filesystem::path& file);
    // Art parsed from SVG text held in memory, under a name of the caller's choice.
    std::shared_ptr<SvgArt> artFromData(const std::string& key, const std::string& svgText);

    // Pictures rasterised since the start (or the last clear), for tests and benchmarks.
    int rasterisations() const { return rasterisations_; }
    // Forgets every parsed file and picture.
    void clear();

    // Pictures are kept within a budget of bytes, the least recently used let go first (one
    // still on the screen lives on with whoever draws it).
    size_t pictureBytes() const { return bytes_; }
    size_t pictureBudget() const { return budget_; }
    void setPictureBudget(size_t bytes);
    int evictions() const { return evictions_; }
    // While set, every picture asked of the store is also put in this list, which holds it (so
    // the store does not let it go) until the list's owner lets go of it: art prepared ahead of
    // a screen stays until the screen shows it. A picture made on the worker goes in the list
    // that was set when it was asked for, once it is in, if that list is still there.
    using PictureHold = std::vector<PicturePtr>;
    void setHolder(std::shared_ptr<PictureHold> holder) { holder_ = std::move(holder); }
    // While set, a picture asked of the store that it has not made yet is made on its worker
    // thread instead of at once, and the one asking gets none for now: for art prepared ahead of
    // a screen and drawn nowhere meanwhile. (The low quality's are made at once, as by
    // pictureWhenMade.)
    void setMakeOnWorker(bool on) { makeOnWorker_ = on; }
    // Pictures asked of the worker and not yet made; those for one holder.
    int picturesPending() const;
    int picturesPendingFor(const PictureHold* holder) const;
    // Lets go of pictures over the budget that nothing else holds any more.
    void trim();

private:
    friend class SvgArt;
    friend class SvgWorker;
    using PictureKey = std::tuple<const SvgArt*, std::string, double, RenderQuality>;
    struct Kept {
        PicturePtr picture;
        size_t bytes = 0;
        std::list<PictureKey>::iterator use;
    };
    const PicturePtr* findPicture(const PictureKey& key);
    void keepPicture(const PictureKey& key, PicturePtr picture);
    void forgetPicturesOf(const SvgArt* art);
    // Keeps the pictures the worker has finished.
    void takeFinished();

    std::map<std::string, std::shared_ptr<SvgArt>> arts_;
    int rasterisations_ = 0;
    std::map<PictureKey, Kept> pictures_;
    std::list<PictureKey> uses_;  // most recent first
    size_t bytes_ = 0;
    size_t budget_ = 24u << 20;
    int evictions_ = 0;
    // Asks the worker for a picture, unless it is asked already; the holder set now holds it.
    void askWorker(SvgArt& art, const PictureKey& key, const std::string& id, double scale,
                   RenderQuality quality);
    std::shared_ptr<PictureHold> holder_;
    bool makeOnWorker_ = false;
    std::unique_ptr<SvgWorker> worker_;  // made on first use
    // Asked of the worker, not yet kept, with the list to hold each once it is.
    std::map<PictureKey, std::weak_ptr<PictureHold>> pending_;
    // Art kept past the end of the program (by statics) must not reach back into the cache.
    static inline bool gone_ = false;
};

}  // namespace display
