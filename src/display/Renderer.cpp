#include "display/Renderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

#include "display/DisplayObject.h"
#include "display/Stage.h"
#include "display/SvgCache.h"
#include "display/render/Damage.h"
#include "display/render/DrawOp.h"
#include "display/render/Lister.h"
#include "display/render/Painter.h"
#include "display/render/PictureCache.h"
#include "display/render/RenderMath.h"

namespace display {

using namespace render;

// What the last frame drew, to compare the next one with.
struct Renderer::Retained {
    const uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    const DisplayObject* root = nullptr;
    std::weak_ptr<const EventDispatcher> rootOwner;
    RenderQuality quality = RenderQuality::High;
    std::vector<DrawOp> ops;
    MaskSet masks;
    SubtreeMemos memos;
    // After a new scale, until its art is all made and shown: the budget at the old scale, and
    // whether art was still being made when the last frame was listed.
    size_t oldScaleBudget = 0;
    bool artWasPending = false;
};

Renderer::Renderer()
    : cache_(std::make_unique<PictureCache>()), last_(std::make_unique<Retained>()) {}
Renderer::~Renderer() = default;

void Renderer::render(const DisplayObject& root, BitmapData& out, double scale) {
    draw(root, out, scale, true, false);
}

const std::vector<PixelRect>& Renderer::update(const DisplayObject& root, BitmapData& out,
                                               double scale) {
    draw(root, out, scale, false, true);
    return damage_;
}

const std::vector<PixelRect>& Renderer::update(const DisplayObject& root, const Target& out,
                                               double scale, bool whole) {
    // A target painted whole (a new window surface) is still drawn over frame after frame.
    draw(root, out, scale, whole, true);
    return damage_;
}

namespace {
double validScale(double scale) {
    return std::isfinite(scale) && scale > 0 ? scale : 1;
}
int frameWidth(double scale) {
    return static_cast<int>(std::lround(Stage::WIDTH * scale));
}
int frameHeight(double scale) {
    return static_cast<int>(std::lround(Stage::HEIGHT * scale));
}
}  // namespace

void Renderer::draw(const DisplayObject& root, BitmapData& out, double scale, bool full,
                    bool spread) {
    scale = validScale(scale);
    const int w = frameWidth(scale), h = frameHeight(scale);
    if (out.width() != w || out.height() != h) {
        out = BitmapData(w, h);
        full = true;
    }
    draw(root, Target{out.data(), w, h, out.strideBytes()}, scale, full, spread);
}

// A frame's path: list the tree, compare the list with the last frame's, paint the damage.
void Renderer::draw(const DisplayObject& root, const Target& out, double scale, bool full,
                    bool spread) {
    scale = validScale(scale);
    const int w = frameWidth(scale), h = frameHeight(scale);
    if (!out.pixels || out.width != w || out.height != h || out.strideBytes < w * 4 ||
        out.strideBytes % 4 != 0) {
        damage_.clear();
        return;
    }
    Retained& last = *last_;
    // The art's pictures grow with the square of the scale: the budget keeps room for about as
    // many of them at the scale drawn now (eight frames' worth, never less than 24 MB).
    const auto budgetAt = [](int width, int height) {
        return std::max<size_t>(24u << 20,
                                8 * static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    };
    // After a resize the old pictures stay on the screen, drawn scaled, until the new ones are
    // in, and a screen's new pictures alone may take more than the budget: meanwhile (and the
    // frame after the last came in, when it is shown) the store keeps room for the old scale's
    // and twice the new one's, or it would let go of new ones, which nothing holds until they
    // are shown, and have them made again.
    if (spread && last.width > 0 && (last.width != w || last.height != h))
        last.oldScaleBudget = std::max(last.oldScaleBudget, budgetAt(last.width, last.height));
    else if (!last.artWasPending && SvgCache::shared().picturesPending() == 0)
        last.oldScaleBudget = 0;
    const size_t budget =
        last.oldScaleBudget ? 2 * budgetAt(w, h) + last.oldScaleBudget : budgetAt(w, h);
    if (SvgCache::shared().pictureBudget() != budget) SvgCache::shared().setPictureBudget(budget);
    const Matrix stageToDevice = scaling(scale);
    Matrix m = stageToDevice * root.concatenatedMatrix();
    if (auto* stage = root.asStage()) {
        m = stageToDevice;  // the stage's own transform is the screen
        // The quality the game picks is the stage's, as the settings menu sets it.
        quality_ = renderQualityFromName(stage->quality());
    }

    stats_ = {};
    cache_->nextFrame();
    Frame f{w, h, scale, stageToDevice};
    f.masks = &last.masks.of(root);
    f.masksVersion = last.masks.version();
    f.memos = &last.memos;
    f.spreadRemakes = spread;
    std::vector<DrawOp> ops;
    ops.reserve(last.ops.size() + 16);
    listTree(root, m, f, *cache_, quality_, stats_, ops);

    uint32_t* pixels = out.pixels;
    const auto rootOwner = root.weak_from_this();
    full = full || last.pixels != pixels || last.width != w || last.height != h ||
           last.root != &root || last.rootOwner.owner_before(rootOwner) ||
           rootOwner.owner_before(last.rootOwner) || last.quality != quality_;
    const PixelRect frame{0, 0, w, h};
    damage_ = full ? std::vector<PixelRect>{frame} : damageBetween(last.ops, ops, frame);
    if (!damage_.empty()) {
        paintRegions(pixels, w, h, out.strideBytes, ops, damage_, quality_, scale, stats_);
        for (const PixelRect& d : damage_) stats_.pixelsDrawn += area(d);
    }

    // A frame that drew old pictures scaled waited for art, even when all of it came in while
    // the frame was listed: its new pictures are shown only by the next frame.
    const bool drewScaled =
        std::any_of(ops.begin(), ops.end(), [](const DrawOp& op) { return op.interim; });
    last.artWasPending = last.oldScaleBudget &&
                         (drewScaled || SvgCache::shared().picturesPending() > 0);
    last.pixels = pixels;
    last.width = w;
    last.height = h;
    last.root = &root;
    last.rootOwner = rootOwner;
    last.quality = quality_;
    last.ops = std::move(ops);
    cache_->forgetUnused();
}

void Renderer::drawObject(const DisplayObject& object, BitmapData& out, const Matrix& matrix) {
    if (out.empty()) return;
    stats_ = {};
    cache_->nextFrame();
    Frame f;
    f.width = out.width();
    f.height = out.height();
    f.scale = std::max(axisScale(matrix), 1e-6);
    // Masks elsewhere on the stage are placed relative to the object as it stands there.
    f.stageToDevice = matrix * object.concatenatedMatrix().inverted();
    std::unordered_set<const DisplayObject*> masks;
    collectMasks(object, masks);
    f.masks = &masks;
    std::vector<DrawOp> ops;
    // A snapshot of the object as it is made: its own place, colour, alpha, visibility, mask
    // and filters do not count, its children's all do.
    if (finiteMatrix(matrix) && std::abs(matrix.a * matrix.d - matrix.b * matrix.c) >= 1e-12)
        listContent(object, matrix, f, *cache_, quality_, stats_, ops);
    paintAll(out.data(), out.width(), out.height(), out.strideBytes(), ops, quality_, f.scale,
             stats_);
    cache_->forgetUnused();
}

}  // namespace display
