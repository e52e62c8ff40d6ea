#pragma once
#include <cstdint>
#include <memory>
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

// The surface a list is made for: its size, the render's scale and where it sits.
struct Frame {
    int width = 0, height = 0;
    double scale = 1;  // the render's own scale: pictures are made at it
    Matrix stageToDevice;
    double offsetX = 0, offsetY = 0;  // where the group being listed sits on the target
    const std::unordered_set<const DisplayObject*>* masks = nullptr;  // objects serving as masks
    // A frame drawn over the last one (not a full redraw or a snapshot): pictures that only
    // need remaking for a new render scale may wait for room in a later frame.
    bool spreadRemakes = false;
};

// Adds the objects that serve as masks in a tree.
void collectMasks(const DisplayObject& o, std::unordered_set<const DisplayObject*>& masks);

// The objects serving as masks in the tree last drawn, found again only when the tree's shape
// or a mask changes.
class MaskSet {
public:
    const std::unordered_set<const DisplayObject*>& of(const DisplayObject& root);

private:
    const DisplayObject* root_ = nullptr;
    std::weak_ptr<const EventDispatcher> rootOwner_;
    uint64_t epoch_ = 0;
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
