#include "display/SvgCache.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "display/PictureTools.h"

namespace display {

namespace {
RsvgHandle* rsvg(void* h) {
    return static_cast<RsvgHandle*>(h);
}

// The element id as librsvg wants it ("#id"); null for the whole drawing.
std::string layerId(const std::string& id) {
    return id.empty() ? std::string() : "#" + id;
}

// The drawing parsed again from where it came from, a file or SVG text.
RsvgHandle* parse(const std::string& file, const std::string& data) {
    RsvgHandle* h = file.empty()
                        ? rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(data.data()),
                                                    data.size(), nullptr)
                        : rsvg_handle_new_from_file(file.c_str(), nullptr);
    if (h) rsvg_handle_set_dpi(h, 96);
    return h;
}

}  // namespace

SvgArt::SvgArt(void* handle, double width, double height, std::string file, std::string data)
    : handle_(handle),
      file_(std::move(file)),
      data_(std::move(data)),
      width_(width),
      height_(height) {}

SvgArt::~SvgArt() {
    if (!SvgCache::gone_) SvgCache::shared().forgetPicturesOf(this);
    if (handle_) g_object_unref(rsvg(handle_));
    if (crisp_) g_object_unref(rsvg(crisp_));
}

void* SvgArt::crispHandle() const {
    if (crispTried_) return crisp_;
    crispTried_ = true;
    RsvgHandle* h = parse(file_, data_);
    if (!h) return nullptr;
    // Edges without antialiasing, and nothing else changed: a translucent fill stays as
    // translucent as at every other quality.
    static const char css[] = "* { shape-rendering: crispEdges !important; }";
    if (!rsvg_handle_set_stylesheet(h, reinterpret_cast<const guint8*>(css), sizeof css - 1,
                                    nullptr)) {
        g_object_unref(h);
        return nullptr;
    }
    crisp_ = h;
    return crisp_;
}

namespace {

// librsvg counts the empty fill of a stroke-only element (a line, an open path) as a box at the
// document's origin, so its ink box stretches back to (0, 0) and the art would catch taps far from
// where it is drawn. When the ink starts at the origin but the geometry does not, the real ink is
// the geometry grown by the stroke's reach, which the right and bottom edges still tell.
Rectangle inkWithoutPhantomOrigin(const RsvgRectangle& ink, const RsvgRectangle& logical) {
    const bool phantom = ink.x <= 0 && ink.y <= 0 && (logical.x > 0 || logical.y > 0);
    if (!phantom) return Rectangle{ink.x, ink.y, ink.width, ink.height};
    const double reachX = std::max(0.0, ink.x + ink.width - (logical.x + logical.width));
    const double reachY = std::max(0.0, ink.y + ink.height - (logical.y + logical.height));
    const double x = std::max(ink.x, logical.x - reachX);
    const double y = std::max(ink.y, logical.y - reachY);
    return Rectangle{x, y, ink.x + ink.width - x, ink.y + ink.height - y};
}

}  // namespace

std::optional<Rectangle> SvgArt::bounds(const std::string& id) const {
    if (auto it = boundsById_.find(id); it != boundsById_.end()) return it->second;
    std::optional<Rectangle> result;
    if (id.empty()) {
        result = Rectangle{0, 0, width_, height_};
    } else {
        const std::string layer = layerId(id);
        if (rsvg_handle_has_sub(rsvg(handle_), layer.c_str())) {
            RsvgRectangle viewport{0, 0, width_, height_};
            RsvgRectangle ink{}, logical{};
            if (rsvg_handle_get_geometry_for_layer(rsvg(handle_), layer.c_str(), &viewport, &ink,
                                                   &logical, nullptr) &&
                ink.width > 0 && ink.height > 0) {
                result = inkWithoutPhantomOrigin(ink, logical);
            }
        }
    }
    boundsById_[id] = result;
    return result;
}

bool SvgArt::hasElement(const std::string& id) const {
    return bounds(id).has_value();
}

namespace {

// What drawing one picture takes, so that any thread can do it with a handle of its own.
struct PictureOrder {
    std::string id;
    std::optional<Rectangle> bounds;  // the element's, in the drawing's units
    double width = 0, height = 0;     // the drawing's viewport
    double scale = 1;
    RenderQuality quality = RenderQuality::High;
};

// The picture, or null when nothing is drawn (no bounds, too large, librsvg failed).
PicturePtr drawPicture(RsvgHandle* h, const PictureOrder& o, bool& tried) {
    tried = false;
    const auto grid = o.bounds ? pictureGridFor(*o.bounds, o.scale) : std::nullopt;
    PicturePtr pic = grid ? newPicture(*grid, o.scale) : nullptr;
    if (!pic || !h) return nullptr;
    tried = true;
    cairo_t* cr = pictureContext(*pic, o.quality);
    RsvgRectangle viewport{0, 0, o.width, o.height};
    const std::string layer = layerId(o.id);
    const gboolean ok = o.id.empty()
                            ? rsvg_handle_render_document(h, cr, &viewport, nullptr)
                            : rsvg_handle_render_layer(h, cr, layer.c_str(), &viewport, nullptr);
    cairo_destroy(cr);
    if (!ok) return nullptr;
    // A layer mostly clear or of one colour keeps only what it has drawn.
    pic->compact();
    return pic;
}

}  // namespace

// Makes pictures on a thread of its own, one at a time in the order asked, each drawing parsed
// again there (a handle is never used by two threads). Its handles are let go whenever it runs
// out of work, so they cost memory only while a burst of pictures is being made.
class SvgWorker {
public:
    struct Job {
        std::weak_ptr<SvgArt> art;
        SvgCache::PictureKey key;
        PictureOrder order;
        std::string file, data;
    };
    struct Done {
        std::weak_ptr<SvgArt> art;
        SvgCache::PictureKey key;
        PicturePtr picture;
        bool tried = false;
    };

    SvgWorker() : thread_([this] { run(); }) {}
    ~SvgWorker() {
        {
            std::lock_guard<std::mutex> l(lock_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void add(Job job) {
        {
            std::lock_guard<std::mutex> l(lock_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }
    std::vector<Done> takeFinished() {
        std::lock_guard<std::mutex> l(lock_);
        return std::exchange(finished_, {});
    }
    // The picture for the key taken back when its making has not started (true: to be made by
    // the caller); when it is being made, waits until it is among the finished.
    bool takeBack(const SvgCache::PictureKey& key) {
        std::unique_lock<std::mutex> l(lock_);
        const auto it =
            std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.key == key; });
        if (it != jobs_.end()) {
            jobs_.erase(it);
            return true;
        }
        madeOne_.wait(l, [&] { return !making_ || *making_ != key; });
        return false;
    }

private:
    void run() {
        std::map<std::string, RsvgHandle*> handles;
        std::unique_lock<std::mutex> l(lock_);
        for (;;) {
            if (jobs_.empty()) {
                for (auto& [source, h] : handles)
                    if (h) g_object_unref(h);
                handles.clear();
                wake_.wait(l, [this] { return stop_ || !jobs_.empty(); });
            }
            if (stop_) break;
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            making_ = job.key;
            l.unlock();
            const std::string source = job.file.empty() ? "<" + job.data : job.file;
            auto it = handles.find(source);
            if (it == handles.end()) it = handles.emplace(source, parse(job.file, job.data)).first;
            Done done{std::move(job.art), std::move(job.key), nullptr, false};
            done.picture = drawPicture(it->second, job.order, done.tried);
            if (done.picture) {
                // What the renderer asks of a picture first, found here rather than on the
                // frame loop: a whole screen's layer takes tens of milliseconds to scan.
                done.picture->inked();
                done.picture->opaque();
                done.picture->solid();
            }
            l.lock();
            finished_.push_back(std::move(done));
            making_.reset();
            madeOne_.notify_all();
        }
        for (auto& [source, h] : handles)
            if (h) g_object_unref(h);
    }

    std::mutex lock_;
    std::condition_variable wake_, madeOne_;
    std::deque<Job> jobs_;
    std::optional<SvgCache::PictureKey> making_;  // the job under way
    std::vector<Done> finished_;
    bool stop_ = false;
    std::thread thread_;
};

PicturePtr SvgArt::picture(const std::string& id, double scale, RenderQuality quality) {
    SvgCache& cache = SvgCache::shared();
    cache.takeFinished();
    const auto key = std::make_tuple(static_cast<const SvgArt*>(this), id, scale, quality);
    const auto kept = [&cache, &key]() -> const PicturePtr* {
        const PicturePtr* k = cache.findPicture(key);
        if (k && cache.holder_ && *k) cache.holder_->push_back(*k);
        return k;
    };
    if (const PicturePtr* k = kept()) return *k;
    if (cache.makeOnWorker_ && quality != RenderQuality::Low) {
        cache.askWorker(*this, key, id, scale, quality);
        return nullptr;
    }
    // A picture the worker is to make is not made twice: taken back from it when it has not
    // started on it, else waited for.
    if (cache.pending_.count(key)) {
        if (cache.worker_->takeBack(key)) {
            cache.pending_.erase(key);
        } else {
            cache.takeFinished();
            if (const PicturePtr* k = kept()) return *k;
        }
    }
    // librsvg picks each shape's antialiasing itself; the low quality asks it for none.
    void* crisp = quality == RenderQuality::Low ? crispHandle() : nullptr;
    bool tried = false;
    PicturePtr pic = drawPicture(rsvg(crisp ? crisp : handle_),
                                 {id, bounds(id), width_, height_, scale, quality}, tried);
    if (tried) ++cache.rasterisations_;
    if (cache.holder_ && pic) cache.holder_->push_back(pic);
    cache.keepPicture(key, pic);
    return pic;
}

std::optional<PicturePtr> SvgArt::pictureWhenMade(const std::string& id, double scale,
                                                  RenderQuality quality) {
    // The hard edges of the low quality come from a drawing of their own: made here.
    if (quality == RenderQuality::Low) return picture(id, scale, quality);
    SvgCache& cache = SvgCache::shared();
    cache.takeFinished();
    const auto key = std::make_tuple(static_cast<const SvgArt*>(this), id, scale, quality);
    if (const PicturePtr* kept = cache.findPicture(key)) return *kept;
    cache.askWorker(*this, key, id, scale, quality);
    return std::nullopt;
}

void SvgCache::askWorker(SvgArt& art, const PictureKey& key, const std::string& id, double scale,
                         RenderQuality quality) {
    auto [at, added] = pending_.try_emplace(key, holder_);
    if (!added) {
        if (holder_ && at->second.expired()) at->second = holder_;
        return;
    }
    if (!worker_) worker_ = std::make_unique<SvgWorker>();
    worker_->add({art.weak_from_this(),
                  key,
                  {id, art.bounds(id), art.width_, art.height_, scale, quality},
                  art.file_,
                  art.data_});
}

SvgCache& SvgCache::shared() {
    static SvgCache cache;
    return cache;
}

namespace {
// The drawing's size in pixels: its width and height, else its viewBox.
bool documentSize(RsvgHandle* h, double& w, double& hgt) {
    rsvg_handle_set_dpi(h, 96);
    if (rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hgt) && w > 0 && hgt > 0) return true;
    gboolean hasW, hasH, hasViewBox;
    RsvgLength lw, lh;
    RsvgRectangle vb;
    rsvg_handle_get_intrinsic_dimensions(h, &hasW, &lw, &hasH, &lh, &hasViewBox, &vb);
    if (hasViewBox && vb.width > 0 && vb.height > 0) {
        w = vb.width;
        hgt = vb.height;
        return true;
    }
    return false;
}
}  // namespace

std::shared_ptr<SvgArt> SvgCache::art(const std::filesystem::path& file) {
    const std::string key = file.string();
    if (auto it = arts_.find(key); it != arts_.end()) return it->second;
    std::shared_ptr<SvgArt> result;
    if (RsvgHandle* h = rsvg_handle_new_from_file(key.c_str(), nullptr)) {
        double w = 0, hgt = 0;
        if (documentSize(h, w, hgt)) {
            result = std::shared_ptr<SvgArt>(new SvgArt(h, w, hgt, key, {}));
        } else {
            g_object_unref(h);
        }
    }
    arts_[key] = result;  // a file that fails is not tried again every frame
    return result;
}

std::shared_ptr<SvgArt> SvgCache::artFromData(const std::string& key, const std::string& svg) {
    const std::string k = "data:" + key;
    if (auto it = arts_.find(k); it != arts_.end()) return it->second;
    std::shared_ptr<SvgArt> result;
    if (RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()),
                                                  svg.size(), nullptr)) {
        double w = 0, hgt = 0;
        if (documentSize(h, w, hgt)) {
            result = std::shared_ptr<SvgArt>(new SvgArt(h, w, hgt, {}, svg));
        } else {
            g_object_unref(h);
        }
    }
    arts_[k] = result;
    return result;
}

SvgCache::~SvgCache() {
    worker_.reset();
    arts_.clear();
    gone_ = true;
}

void SvgCache::clear() {
    worker_.reset();  // what it has not made by now is not wanted
    pending_.clear();
    arts_.clear();
    pictures_.clear();
    uses_.clear();
    bytes_ = 0;
    rasterisations_ = 0;
    evictions_ = 0;
}

const PicturePtr* SvgCache::findPicture(const PictureKey& key) {
    auto it = pictures_.find(key);
    if (it == pictures_.end()) return nullptr;
    uses_.splice(uses_.begin(), uses_, it->second.use);
    return &it->second.picture;
}

void SvgCache::keepPicture(const PictureKey& key, PicturePtr picture) {
    // An empty result is kept too (a little), so a missing element is not looked for again.
    const size_t bytes = (picture ? picture->bytes() : 0) + 64;
    uses_.push_front(key);
    pictures_[key] = Kept{std::move(picture), bytes, uses_.begin()};
    bytes_ += bytes;
    trim();
}

void SvgCache::forgetPicturesOf(const SvgArt* art) {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (std::get<0>(it->first) == art) {
            bytes_ -= it->second.bytes;
            uses_.erase(it->second.use);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

void SvgCache::takeFinished() {
    if (!worker_) return;
    for (auto& done : worker_->takeFinished()) {
        std::shared_ptr<PictureHold> holder;
        if (auto it = pending_.find(done.key); it != pending_.end()) {
            holder = it->second.lock();
            pending_.erase(it);
        }
        // Art let go meanwhile (another may live at its address now) keeps nothing.
        const auto art = done.art.lock();
        if (!art || art.get() != std::get<0>(done.key)) continue;
        if (done.tried) ++rasterisations_;
        if (const PicturePtr* kept = findPicture(done.key)) {
            if (holder && *kept) holder->push_back(*kept);
            continue;
        }
        // Held before it is kept, so that the store's trim cannot let go of it first.
        if (holder && done.picture) holder->push_back(done.picture);
        keepPicture(done.key, std::move(done.picture));
    }
}

int SvgCache::picturesPending() const {
    const_cast<SvgCache*>(this)->takeFinished();
    return static_cast<int>(pending_.size());
}

int SvgCache::picturesPendingFor(const PictureHold* holder) const {
    const_cast<SvgCache*>(this)->takeFinished();
    return static_cast<int>(std::count_if(pending_.begin(), pending_.end(), [holder](auto& p) {
        return p.second.lock().get() == holder;
    }));
}

void SvgCache::setPictureBudget(size_t bytes) {
    budget_ = bytes;
    trim();
}

void SvgCache::trim() {
    // The least recently used go first. A picture something else still holds (one on the
    // screen) stays: letting it go would free nothing, and it would be made a second time when
    // next asked for. The newest stays even when it alone is over the budget: it is about to be
    // drawn.
    for (auto use = uses_.end(); bytes_ > budget_ && --use != uses_.begin();) {
        auto it = pictures_.find(*use);
        if (it->second.picture.use_count() > 1) continue;
        bytes_ -= it->second.bytes;
        pictures_.erase(it);
        use = uses_.erase(use);
        ++evictions_;
    }
}

}  // namespace display
