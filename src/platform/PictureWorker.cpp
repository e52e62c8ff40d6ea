/*
 * Reads, decodes and sizes a list of pictures on a background task, in job order. Each result goes
 * into a shared list under a lock, and the owner collects them with `takeFinished` until `done` is
 * true. Destroying the worker asks the task to stop and waits for it.
 */
#include "platform/PictureWorker.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/ImageDecoder.h"

namespace platform {
namespace {

// The picture drawn into `w` x `h` pixels, smoothed as it shrinks or grows.
std::shared_ptr<display::BitmapData> resized(const display::BitmapData& from, int w, int h) {
    auto out = std::make_shared<display::BitmapData>(w, h);
    // Cairo takes a non-const pointer, but this surface is only read from. Neither surface owns
    // its pixels, so `out` outlives the destroy calls below.
    cairo_surface_t* src = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(from.data())), CAIRO_FORMAT_ARGB32,
        from.width(), from.height(), from.strideBytes());
    cairo_surface_t* dst =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(out->data()),
                                            CAIRO_FORMAT_ARGB32, w, h, out->strideBytes());
    cairo_t* cr = cairo_create(dst);
    // The scale must be set before the source, since cairo fixes a source to the transform in
    // force when it is set.
    cairo_scale(cr, static_cast<double>(w) / from.width(), static_cast<double>(h) / from.height());
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Repeats the border pixels outwards; otherwise smoothing would blend the edges with
    // transparency.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(dst);
    cairo_surface_destroy(dst);
    cairo_surface_destroy(src);
    return out;
}

}  // namespace

std::shared_ptr<display::BitmapData> PictureWorker::decode(const PrivateStorage& storage,
                                                           const Job& job) {
    const auto bytes = storage.readFile(job.folder, job.file);
    // A null picture stands for a file that could not be read or decoded.
    if (!bytes) return nullptr;
    const bool sized = job.width > 0 && job.height > 0;
    // A jpeg decodes straight at the smallest of its scales that still covers the size.
    DecodedImage image = decodeImage(*bytes, sized ? FitSize{job.width, job.height} : FitSize{});
    if (!image.ok()) return nullptr;
    const int pw = image.bitmap.width(), ph = image.bitmap.height();
    if (!sized || pw <= 0 || ph <= 0)
        return std::make_shared<display::BitmapData>(std::move(image.bitmap));
    int w = job.width, h = job.height;
    if (!job.stretch) {
        // The smaller ratio keeps the whole picture inside the box: 400x200 into 100x100 gives
        // 0.25, so 100x50. A 1000x2 picture gives 0.1 and a height that rounds to 0, which the
        // clamp lifts to 1.
        const double s =
            std::min(static_cast<double>(job.width) / pw, static_cast<double>(job.height) / ph);
        w = std::clamp(static_cast<int>(std::lround(pw * s)), 1, job.width);
        h = std::clamp(static_cast<int>(std::lround(ph * s)), 1, job.height);
    }
    if (w == pw && h == ph) return std::make_shared<display::BitmapData>(std::move(image.bitmap));
    return resized(image.bitmap, w, h);
}

PictureWorker::PictureWorker(PrivateStorage storage, std::vector<Job> jobs)
    : shared_(std::make_shared<Shared>()), jobs_(jobs.size()) {
    if (jobs.empty()) return;
    work_ = std::async(std::launch::async,
                       [shared = shared_, storage = std::move(storage), jobs = std::move(jobs)] {
                           for (std::size_t i = 0; i < jobs.size(); ++i) {
                               // Looked at only between pictures, so a decode already begun runs
                               // to its end.
                               if (shared->stop) return;
                               auto picture = decode(storage, jobs[i]);
                               std::lock_guard<std::mutex> hold(shared->lock);
                               // Failed pictures are added too, as null, because `done` counts
                               // results against jobs.
                               shared->finished.push_back(Done{i, std::move(picture)});
                           }
                       });
}

PictureWorker::~PictureWorker() {
    // Set before the wait, so the task ends after its current picture instead of working through
    // the rest.
    shared_->stop = true;
    if (work_.valid()) work_.wait();
}

std::vector<PictureWorker::Done> PictureWorker::takeFinished() {
    std::vector<Done> out;
    {
        std::lock_guard<std::mutex> hold(shared_->lock);
        out.swap(shared_->finished);
    }
    taken_ += out.size();
    return out;
}

bool PictureWorker::done() const {
    // Turns true only once every result has been taken, not when the task ends; with no jobs it is
    // true from the start.
    return taken_ >= jobs_;
}

}  // namespace platform
