#include "display/ArtWarmUp.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "display/DisplayObject.h"
#include "display/DisplayObjectContainer.h"
#include "display/Renderer.h"
#include "display/SvgCache.h"
#include "display/SymbolLibrary.h"

namespace display {

namespace {

// What rasterising a picture costs, roughly, per pixel it covers: enough to tell a picture that
// fills the screen (a slice of its own) from the small ones that share a slice.
constexpr double MS_PER_PIXEL = 1e-5;

// Pictures are drawn into this small target, each moved by whole pixels to its corner: the
// picture made is the same as where it stands, and only a corner of it is composited.
constexpr int SCRATCH_SIDE = 16;

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

bool shownOnFrameOne(const SymbolChildDef& c) {
    return c.firstFrame <= 1 && 1 <= c.lastFrame;
}

}  // namespace

ArtWarmUp::ArtWarmUp()
    : scratch_(SCRATCH_SIDE, SCRATCH_SIDE), held_(std::make_shared<std::vector<PicturePtr>>()) {}
ArtWarmUp::~ArtWarmUp() = default;

void ArtWarmUp::addSymbol(SymbolLibrary& library, const std::string& name) {
    if (!library.has(name) || !symbolsQueued_.insert(name).second) return;
    for (const auto& child : library.definition(name).children)
        if (child.kind == SymbolChildDef::Kind::Symbol && shownOnFrameOne(child))
            addSymbol(library, child.symbol);
    // Its nested symbols are parsed by then: making it parses only its own art.
    jobs_.push_back({[&library, name] { library.createPlain(name); }, 0});
}

void ArtWarmUp::addArtOf(SymbolLibrary& library, const std::string& name) {
    if (!library.has(name) || !artQueued_.insert(name).second) return;
    const auto measure = [this, &library](const std::string& file, const std::string& element) {
        if (file.empty()) return;
        const auto path = library.artPath(file);
        if (path.empty() || !elementsQueued_.emplace(path.string(), element).second) return;
        // The file's parsing is the first of its jobs; each element's bounds is one more.
        if (filesQueued_.insert(path.string()).second)
            jobs_.push_back({[path] { SvgCache::shared().art(path); }, 0});
        jobs_.push_back({[path, element] {
                             if (auto art = SvgCache::shared().art(path)) art->bounds(element);
                         },
                         0});
    };
    for (const auto& child : library.definition(name).children) {
        if (child.kind == SymbolChildDef::Kind::Symbol) addArtOf(library, child.symbol);
        if (child.kind == SymbolChildDef::Kind::Art) measure(child.art, child.element);
        if (child.mask) measure(child.mask->art, child.mask->element);
    }
}

void ArtWarmUp::addMaking(std::function<void()> make) {
    jobs_.push_back({std::move(make), 0});
}

void ArtWarmUp::addTree(Maker make) {
    jobs_.push_back({[this, make = std::move(make)] {
                         if (auto root = make ? make() : nullptr) queueLeaves(root);
                     },
                     0});
}

void ArtWarmUp::queueLeaves(const std::shared_ptr<DisplayObject>& root) {
    // The tree's leaves go to the front of the queue in drawing order, so one tree is done before
    // the next is made; then the scratch renderer goes with what it kept of them.
    std::vector<Job> leaves;
    std::vector<const DisplayObject*> stack{root.get()};
    while (!stack.empty()) {
        const DisplayObject* o = stack.back();
        stack.pop_back();
        if (!o->visible()) continue;
        if (o->asSvgShape() || o->asTextField()) {
            const auto b = o->boundsIn(root.get());
            const double area = b ? b->width * b->height : 0;
            leaves.push_back({[this, root, o] { drawLeaf(*o); }, area, o->asSvgShape() != nullptr});
        }
        if (const auto* c = o->asContainer())
            for (auto it = c->children().rbegin(); it != c->children().rend(); ++it)
                stack.push_back(it->get());
    }
    jobs_.push_front({[this] { renderer_.reset(); }, 0});
    for (auto it = leaves.rbegin(); it != leaves.rend(); ++it) jobs_.push_front(std::move(*it));
}

void ArtWarmUp::drawLeaf(const DisplayObject& leaf) {
    const auto bounds = leaf.contentBounds();
    if (!bounds) return;
    Matrix m = Matrix{scale_, 0, 0, scale_, 0, 0} * leaf.concatenatedMatrix();
    const Rectangle onScreen = m.transformBounds(*bounds);
    if (!std::isfinite(onScreen.x) || !std::isfinite(onScreen.y)) return;
    pixelsDrawn_ += onScreen.width * onScreen.height;
    m.tx -= std::floor(onScreen.x);
    m.ty -= std::floor(onScreen.y);
    if (!renderer_) renderer_ = std::make_unique<Renderer>();
    renderer_->setQuality(quality_);
    SvgCache& cache = SvgCache::shared();
    if (hold_) {
        cache.setHolder(held_);
        cache.setMakeOnWorker(true);
    }
    renderer_->drawObject(leaf, scratch_, m);
    if (hold_) {
        cache.setHolder(nullptr);
        cache.setMakeOnWorker(false);
    }
}

bool ArtWarmUp::done() const {
    return jobs_.empty() && (!hold_ || SvgCache::shared().picturesPendingFor(held_.get()) == 0);
}

void ArtWarmUp::release() {
    // Pictures still to come from the worker are the store's alone.
    held_ = std::make_shared<std::vector<PicturePtr>>();
}

bool ArtWarmUp::step(double budgetMs, double scale, RenderQuality quality) {
    if (jobs_.empty()) return done();
    if (std::isfinite(scale) && scale > 0) scale_ = scale;
    quality_ = quality;
    const double start = nowMs();
    bool first = true;
    while (!jobs_.empty()) {
        const double spent = nowMs() - start;
        const double pixels = jobs_.front().area * scale_ * scale_;
        if (pixels > 0 && pixelsDrawn_ + pixels > pixelLimit_) {
            jobs_.pop_front();
            continue;
        }
        // What the worker makes costs the slice next to nothing.
        const bool onWorker = jobs_.front().art && hold_ && quality_ != RenderQuality::Low;
        if (!first && spent + (onWorker ? 0 : pixels * MS_PER_PIXEL) >= budgetMs) break;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        job.run();
        first = false;
    }
    ++slices_;
    longestSliceMs_ = std::max(longestSliceMs_, nowMs() - start);
    if (jobs_.empty()) renderer_.reset();
    return done();
}

void ArtWarmUp::clear() {
    jobs_.clear();
    renderer_.reset();
    release();
}

}  // namespace display
