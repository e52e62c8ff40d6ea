#pragma once
#include <cstddef>  // before BitmapData.h, which uses size_t
#include <cstdint>
#include <memory>
#include <vector>

#include "display/BitmapData.h"
#include "display/BitmapFilter.h"
#include "display/ColorTransform.h"
#include "display/Geometry.h"
#include "display/Picture.h"
#include "display/Renderer.h"

namespace display {
class DisplayObject;
class EventDispatcher;
class Graphics;
class TextField;
}  // namespace display

namespace display::render {

struct GroupMemo;

// One thing drawn in a frame, with everything its pixels depend on, so that two frames can be
// compared op by op.
struct DrawOp {
    enum class Kind { Picture, Bitmap, Direct, Group };
    Kind kind = Kind::Picture;
    const DisplayObject* object = nullptr;
    std::weak_ptr<const EventDispatcher> owner;
    PixelRect bounds;  // the pixels it can touch on the surface it is drawn into
    Matrix matrix;     // pictures: picture pixels to target; the rest: object space to target
    double alpha = 1;
    bool plain = false;
    bool smoothing = true;
    // Picture: one made for another render scale, drawn scaled until its own is made; it is
    // filtered cheaply, as it shows only for a few frames.
    bool interim = false;
    PicturePtr picture;                  // Picture
    std::shared_ptr<BitmapData> bitmap;  // Bitmap
    ColorTransform ct;                   // Bitmap (applied when drawn)
    uint64_t version = 0;                // Bitmap, Direct
    const Graphics* graphics = nullptr;  // Direct
    const TextField* text = nullptr;     // Direct
    // Group: its surface on the target, its filters, what is drawn into it and the mask.
    int x0 = 0, y0 = 0, w = 0, h = 0;
    std::vector<BitmapFilter> filters;
    std::vector<DrawOp> inner;
    bool masked = false;
    std::vector<DrawOp> maskOps;
    std::shared_ptr<GroupMemo> memo;
};

// A group's drawing and the picture it composited to: unchanged drawings reuse the picture, so a
// still glow is not blurred again every frame.
struct GroupMemo {
    DrawOp op;
    PicturePtr result;
};

// Whether two ops were drawn by the same object, which is still alive.
inline bool sameOwner(const DrawOp& a, const DrawOp& b) {
    return a.object == b.object && !a.owner.owner_before(b.owner) &&
           !b.owner.owner_before(a.owner) && !a.owner.expired();
}

// Whether two ops draw the same pixels.
bool sameDrawing(const DrawOp& a, const DrawOp& b);
bool sameOps(const std::vector<DrawOp>& a, const std::vector<DrawOp>& b);

}  // namespace display::render
