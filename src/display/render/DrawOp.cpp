/*
 * Compares draw ops field by field, so that damageBetween can skip those that did not change;
 * groups recurse through sameOps into their contents and mask.
 */
#include "display/render/DrawOp.h"

#include "display/render/RenderMath.h"

namespace display::render {

// Whether two ops draw the same pixels.
bool sameDrawing(const DrawOp& a, const DrawOp& b) {
    if (a.kind != b.kind || !sameOwner(a, b) || !(a.bounds == b.bounds) ||
        !sameMatrix(a.matrix, b.matrix) || a.alpha != b.alpha || a.plain != b.plain ||
        a.smoothing != b.smoothing)
        return false;
    switch (a.kind) {
        case DrawOp::Kind::Picture:
            return a.picture == b.picture;
        case DrawOp::Kind::Bitmap:
            // The same bitmap can hold new content, so its version must match too.
            return a.bitmap == b.bitmap && a.version == b.version && a.ct == b.ct;
        case DrawOp::Kind::Direct:
            return a.version == b.version;
        case DrawOp::Kind::Group:
            return a.x0 == b.x0 && a.y0 == b.y0 && a.w == b.w && a.h == b.h &&
                   a.filters == b.filters && a.masked == b.masked && sameOps(a.inner, b.inner) &&
                   sameOps(a.maskOps, b.maskOps);
    }
    return false;
}

bool sameOps(const std::vector<DrawOp>& a, const std::vector<DrawOp>& b) {
    // Also keeps b[i] in range. Order counts: the same two ops swapped compare as different, since
    // later ones may cover earlier ones.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!sameDrawing(a[i], b[i])) return false;
    return true;
}

}  // namespace display::render
