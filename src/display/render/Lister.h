#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "display/Geometry.h"
#include "display/RenderQuality.h"
#include "display/Renderer.h"
#include "display/render/DrawOp.h"

namespace display {
class DisplayObject;
class EventDispatcher;
}  // namespace display

namespace display::render {

class PictureCache;
struct CacheEntry;
class SubtreeMemos;

// The surface a list is made for: its size, the render's scale and where it sits.
struct Frame {
    int width = 0, height = 0;
    double scale = 1;  // the render's own scale: pictures are made at it
    Matrix stageToDevice;
    double offsetX = 0, offsetY = 0;  // where the group being listed sits on the target
    const std::unordered_set<const DisplayObject*>* masks = nullptr;  // objects serving as masks
    uint64_t masksVersion = 0;  // changes whenever which objects serve as masks does
    // A frame drawn over the last one (not a full redraw or a snapshot): pictures that only
    // need remaking for a new render scale may wait for room in a later frame.
    bool spreadRemakes = false;
    // Subtrees listed in earlier frames, used again where nothing they depend on changed; none
    // for a snapshot.
    SubtreeMemos* memos = nullptr;
};

// A container's subtree as it was last listed: what it depended on and the ops it gave. It is
// used again, instead of walking the subtree, while the subtree's revision, the matrix and
// colour it was listed under, the frame, the masks and its content's versions all stay the
// same, and only once nothing in it was on its way to a picture of its own (a scale or a turn
// still counting its frames, a picture waiting to be made for a new render scale, a mask, which
// may lie outside the subtree).
struct SubtreeMemo {
    std::weak_ptr<const EventDispatcher> owner;
    uint64_t revision = 0;
    Matrix matrix;
    ColorTransform ct;
    int width = 0, height = 0;
    double scale = 0, offsetX = 0, offsetY = 0;
    Matrix stageToDevice;
    RenderQuality quality = RenderQuality::High;
    uint64_t masksVersion = 0;
    uint64_t lastUsed = 0;
    uint64_t marked = 0;  // when its entries were last marked as used
    bool ready = false;   // ops, entries and contents hold what the subtree lists
    std::vector<DrawOp> ops;
    // The picture cache's entries the listing used: marked as used whenever the memo is, so
    // none is let go while its pictures are on the screen.
    std::vector<CacheEntry*> entries;
    // A drawing's revision, a text's content version, a bitmap's pixels, their version and its
    // smoothing, as they were listed.
    struct Content {
        enum class Kind : uint8_t { Drawing, Text, Bitmap };
        Kind kind;
        const void* source;
        const void* data = nullptr;  // a bitmap's pixels
        uint64_t version = 0;
        bool smoothing = false;
    };
    std::vector<Content> contents;
};

// The memos of one renderer, keyed by container.
class SubtreeMemos {
public:
    // The memo of an object (a fresh one when another object now lives at its address).
    SubtreeMemo& of(const DisplayObject& o);
    // Starts a frame, counted as the picture cache counts them; lets go of memos not used for
    // a while, well before the picture cache lets go of the entries they point at.
    void nextFrame(uint64_t frame);
    uint64_t frame() const { return frame_; }
    // The picture cache lets go of entries after 90 frames unused. A memo goes after 30 unused,
    // and one in use marks its entries every 30 frames, so no memo outlives an entry it points
    // at and no entry of a memo in use is let go.
    static constexpr uint64_t FORGET_AFTER_FRAMES = 30;
    static constexpr uint64_t MARK_EVERY_FRAMES = 30;

private:
    std::unordered_map<const DisplayObject*, SubtreeMemo> memos_;
    // The containers looked up in the last frame and so far in this one, in order, with their
    // memos: frames list much the same containers in the same order, so the one after the last
    // found is tried before the table.
    std::vector<std::pair<const DisplayObject*, SubtreeMemo*>> lastOrder_, order_;
    size_t next_ = 0;  // in lastOrder_
    uint64_t frame_ = 0, swept_ = 0;
};

// Adds the objects that serve as masks in a tree.
void collectMasks(const DisplayObject& o, std::unordered_set<const DisplayObject*>& masks);

// The objects serving as masks in the tree last drawn, found again only when the tree's shape
// or a mask changes.
class MaskSet {
public:
    const std::unordered_set<const DisplayObject*>& of(const DisplayObject& root);
    // Changes whenever the set found does.
    uint64_t version() const { return version_; }

private:
    const DisplayObject* root_ = nullptr;
    std::weak_ptr<const EventDispatcher> rootOwner_;
    uint64_t epoch_ = 0;
    uint64_t version_ = 0;
    std::unordered_set<const DisplayObject*> masks_;
};

// Walks the tree from `root`, whose own space maps to the frame's pixels by `m`, and lists in
// `out` what the frame draws, making the pictures it needs on the way.
void listTree(const DisplayObject& root, const Matrix& m, Frame& f, PictureCache& cache,
              RenderQuality quality, Renderer::Stats& stats, std::vector<DrawOp>& out);

// Lists an object as it is made: its content and its children, without its own visibility,
// colour transform, alpha, mask or filters (its children keep theirs).
void listContent(const DisplayObject& object, const Matrix& m, Frame& f, PictureCache& cache,
                 RenderQuality quality, Renderer::Stats& stats, std::vector<DrawOp>& out);

}  // namespace display::render
