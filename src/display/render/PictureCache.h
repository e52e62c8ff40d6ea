#pragma once
#include <cairo.h>

#include <cstddef>  // before BitmapData.h, which uses size_t
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "display/BitmapData.h"
#include "display/ColorTransform.h"
#include "display/Geometry.h"
#include "display/Picture.h"
#include "display/RenderQuality.h"
#include "display/Renderer.h"

namespace display {
class DisplayObject;
class EventDispatcher;
}  // namespace display

namespace display::render {

struct GroupMemo;

// What the renderer keeps of an object from frame to frame: its picture at the scale and quality
// it was made at, the tinted copy, the turned copy held while its turn stays, and the group its
// mask or filters drew into.
struct CacheEntry {
    std::weak_ptr<const EventDispatcher> owner;
    std::shared_ptr<GroupMemo> group;  // the last drawing of its group, and what it came to
    uint64_t version = 0;
    double scale = 0;
    double madeFor = 0;  // the render's scale when the picture was made
    RenderQuality quality = RenderQuality::High;
    PicturePtr picture;
    PicturePtr source;  // the picture the tinted copy was made from
    ColorTransform tintKey;
    PicturePtr tinted;
    uint64_t lastFrame = 0;
    double wanted = -1;                    // the device scale it was last drawn at
    double relative = -1;                  // the same over the render's scale
    int stillFrames = 0;                   // frames that relative scale has held
    double exactFor = -1, exactScale = 0;  // the last scale wanted, rounded to hold still
    // A turned or stretched picture whose turn holds still is turned once into `held` and
    // blitted as a plain copy from then on.
    Matrix linear;
    int linearFrames = -1;
    PicturePtr heldSource;
    Matrix heldLinear;
    PicturePtr held;
    int heldX = 0, heldY = 0;  // where the held picture's first pixel sits from the blit's origin
    // For a bitmap: the pixels and colour the held picture was made from.
    std::shared_ptr<BitmapData> heldBitmap;
    uint64_t heldVersion = 0;
    ColorTransform heldCt;
    bool heldSmoothing = false;
};

// Pictures live with the renderer, keyed by object; an entry whose object is gone is a miss.
class PictureCache {
public:
    // Counts a frame: the entries it uses are marked with it.
    void nextFrame() {
        ++frame_;
        makingMs_ = 0;
    }
    // Time spent making pictures this frame, and whether there is room for more that could
    // wait: after a change of the render's scale, pictures are made again a few each frame,
    // the old ones drawn scaled meanwhile, so no frame stalls making all of them.
    void madePicture(double ms) { makingMs_ += ms; }
    bool roomToRemake() const { return makingMs_ < REMAKE_MS_PER_FRAME; }
    static constexpr double REMAKE_MS_PER_FRAME = 8;
    // The object's entry, marked as used this frame; a fresh one when another object now lives
    // at its address, or none did.
    CacheEntry& entryFor(const DisplayObject& o);
    // Every 30 frames lets go of the entries of objects not drawn for a while, or gone.
    void forgetUnused();

private:
    std::unordered_map<const DisplayObject*, CacheEntry> entries_;
    uint64_t frame_ = 0;
    double makingMs_ = 0;
};

// The device scale to make the object's picture at, when it is drawn at `wanted` in a frame
// rendered at `frameScale`: exactly `wanted` once that has held for a few frames, steps of it
// counted from `frameScale` while it moves. Only the object's own scale counts as moving: a new
// render scale (the window resized) goes straight to the exact scale.
double pictureScale(CacheEntry& e, double wanted, double frameScale);

// Counts the frames a blit's turn and scale have held; true once they have held long enough.
bool linearHolds(CacheEntry& e, const Matrix& linear);

// Makes `source` turned and scaled by `linear` into whole pixels, as e.held.
bool turnInto(CacheEntry& e, const Picture& source, const Matrix& linear, cairo_filter_t filter,
              Renderer::Stats& stats);

}  // namespace display::render
