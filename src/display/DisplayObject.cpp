/*
 * Implements what the nodes of the display tree share: transforms, bounds, hit tests and the
 * bookkeeping that shows what has changed. The public setters store a value, mark the object and
 * its ancestors if it differs, and claim the property from the timeline; setTimelineProperties
 * writes the same fields but respects those claims. Bounds and hit tests use matrices composed by
 * walking the parent pointers up to the root. Process-wide counters let a reader compare one
 * number instead of walking a tree again.
 */
#include "display/DisplayObject.h"

#include <atomic>
#include <cmath>
#include <numbers>

#include "display/DisplayObjectContainer.h"
#include "display/Stage.h"

namespace display {

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

namespace {
// Sets a property, and says whether it changed.
bool assign(double& to, double v) {
    if (to == v) return false;
    to = v;
    return true;
}
}  // namespace

void DisplayObject::setName(std::string n) {
    if (n == name_) return;
    name_ = std::move(n);
    // Without a parent the object is in no container's list of names, so treeEpoch() need not
    // move.
    if (parent_) reordered();
}

void DisplayObject::setX(double v) {
    if (assign(x_, std::isfinite(v) ? v : 0)) markChanged();
    // Claimed even when the value is the same: setting x to where it already stands still stops
    // the timeline from moving the object.
    touched();
}
void DisplayObject::setY(double v) {
    if (assign(y_, std::isfinite(v) ? v : 0)) markChanged();
    touched();
}
void DisplayObject::setScaleX(double v) {
    if (assign(scaleX_, std::isfinite(v) ? v : 0)) markChanged();
    touched();
}
void DisplayObject::setScaleY(double v) {
    if (assign(scaleY_, std::isfinite(v) ? v : 0)) markChanged();
    touched();
}
void DisplayObject::setRotation(double degrees) {
    if (!std::isfinite(degrees)) degrees = 0;
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 270
    // becomes -90, and 540 becomes 180.
    double r = std::fmod(degrees, 360.0);
    if (r > 180) r -= 360;
    if (r < -180) r += 360;
    if (assign(rotation_, r)) markChanged();
    touched();
}
void DisplayObject::setAlpha(double v) {
    // Not-a-number becomes opaque; other values are stored as given, without clamping to 0..1.
    if (assign(alpha_, std::isnan(v) ? 1 : v)) markChanged();
    touched();
}
void DisplayObject::setVisible(bool v) {
    if (visible_ != v) {
        visible_ = v;
        markChanged();
    }
    touchedVisibility();
}

// A claim on any one of place, scale, turn or alpha holds back all six, while visibility has a
// claim of its own. Values are stored as they come, so the caller supplies finite numbers and a
// rotation within -180..180.
void DisplayObject::setTimelineProperties(double x, double y, double sx, double sy, double rot,
                                          double a, bool vis) {
    bool moved = false;
    if (!scriptVisibility_ && visible_ != vis) {
        visible_ = vis;
        moved = true;
    }
    if (!scriptControlled_) {
        // Each one assigned, whichever of them changed.
        moved = assign(x_, x) | moved;
        moved = assign(y_, y) | moved;
        moved = assign(scaleX_, sx) | moved;
        moved = assign(scaleY_, sy) | moved;
        moved = assign(rotation_, rot) | moved;
        moved = assign(alpha_, a) | moved;
    }
    // One mark covers the whole batch, and a frame that repeats the same values marks nothing.
    if (moved) markChanged();
}

double DisplayObject::width() const {
    const auto b = boundsIn(parent_);
    return b ? b->width : 0;
}
double DisplayObject::height() const {
    const auto b = boundsIn(parent_);
    return b ? b->height : 0;
}

void DisplayObject::setWidth(double w) {
    // Measured in its own space, the width leaves out the object's scale, so the quotient below is
    // the new scale itself: content 50 wide at scaleX -2, set to 200, gets -4. With no width to
    // divide by, nothing changes and the timeline keeps control.
    const auto b = boundsIn(this);
    if (!b || b->width <= 0 || !std::isfinite(w)) return;
    // Keeps the sign of the scale, so a mirrored object stays mirrored.
    setScaleX((scaleX_ < 0 ? -1 : 1) * w / b->width);
}
void DisplayObject::setHeight(double h) {
    const auto b = boundsIn(this);
    if (!b || b->height <= 0 || !std::isfinite(h)) return;
    setScaleY((scaleY_ < 0 ? -1 : 1) * h / b->height);
}

namespace {
// Relaxed atomics are enough for these two: they are only compared as counts and publish no other
// data.
std::atomic<uint64_t> shapes{0};
std::atomic<uint64_t> orders{0};
// Revisions are handed out from one count. Every object marked since the last listing began
// has a revision above `listedAt`, and so has every object above it.
uint64_t revisions = 0;
uint64_t listedAt = 0;
}  // namespace

void DisplayObject::markChanged() {
    const uint64_t stamp = ++revisions;
    for (DisplayObject* o = this; o; o = o->parent_) {
        // Stopping here keeps repeated changes cheap. If a listing began at 10, a first change
        // stamps a leaf and its ancestors 11; a change to its sibling then stamps that sibling 12
        // and stops at their shared parent.
        if (o->revision_ > listedAt) break;  // it and all above it are marked already
        o->revision_ = stamp;
    }
}

void DisplayObject::listingStarts() {
    listedAt = revisions;
}

uint64_t DisplayObject::treeEpoch() {
    return orders.load(std::memory_order_relaxed);
}

void DisplayObject::reordered() {
    orders.fetch_add(1, std::memory_order_relaxed);
}

uint64_t DisplayObject::shapeEpoch() {
    return shapes.load(std::memory_order_relaxed);
}

void DisplayObject::reshaped() {
    shapes.fetch_add(1, std::memory_order_relaxed);
    // A change of shape also changes the walk order, so treeEpoch() moves whenever shapeEpoch()
    // does.
    reordered();
}

std::shared_ptr<DisplayObjectContainer> DisplayObject::parent() const {
    if (!parent_) return nullptr;
    return std::static_pointer_cast<DisplayObjectContainer>(parent_->selfRef());
}

Stage* DisplayObject::stageRaw() const {
    const DisplayObject* top = this;
    while (top->parent_) top = top->parent_;
    // The cast selects the asStage() that returns a writable Stage; a tree whose top is not a
    // stage gives null.
    return const_cast<DisplayObject*>(top)->asStage();
}

std::shared_ptr<Stage> DisplayObject::stage() const {
    Stage* s = stageRaw();
    if (!s) return nullptr;
    return std::static_pointer_cast<Stage>(s->selfRef());
}

bool DisplayObject::removedFromTree() const {
    const DisplayObject* top = this;
    while (top->parent_) top = top->parent_;
    // The flag on the topmost object speaks for everything below it. It starts false, so a tree
    // that was never added does not count as removed.
    return top->removed_;
}

std::shared_ptr<EventDispatcher> DisplayObject::bubbleParent() {
    return parent_ ? parent_->selfRef() : nullptr;
}

Matrix DisplayObject::transformMatrix() const {
    // Most objects are never turned: no sine and cosine for them, every frame.
    if (rotation_ == 0) return {scaleX_, 0, 0, scaleY_, x_, y_};
    const double rad = rotation_ * std::numbers::pi / 180.0;
    const double cs = std::cos(rad), sn = std::sin(rad);
    // Scale applies before the turn: at 90 degrees with scaleX 2, the local point (1, 0) lands at
    // (x, y + 2).
    return {cs * scaleX_, sn * scaleX_, -sn * scaleY_, cs * scaleY_, x_, y_};
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = transformMatrix();
    // Each parent multiplies from the left, so the object's own transform applies first and the
    // root's last.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->transformMatrix() * m;
    return m;
}

Point DisplayObject::localToGlobal(Point p) const {
    return concatenatedMatrix().apply(p);
}

Point DisplayObject::globalToLocal(Point p) const {
    return concatenatedMatrix().inverted().apply(p);
}

bool DisplayObject::hitTestContent(Point local) const {
    const auto b = contentBounds();
    return b && b->contains(local.x, local.y);
}

void DisplayObject::addChildBounds(const Matrix&, std::optional<Rectangle>&) const {}

std::optional<Rectangle> DisplayObject::boundsIn(const DisplayObject* space) const {
    // Into the stage's (root's) space, then back into the target space.
    Matrix toSpace = space == this ? Matrix{} : concatenatedMatrix();
    if (space && space != this) toSpace = space->concatenatedMatrix().inverted() * toSpace;
    std::optional<Rectangle> acc;
    addBounds(toSpace, acc);
    return acc;
}

void DisplayObject::addBounds(const Matrix& toSpace, std::optional<Rectangle>& acc) const {
    if (const auto c = contentBounds()) {
        const Rectangle r = toSpace.transformBounds(*c);
        // The first rectangle is taken as it is; uniting it with a default one would stretch the
        // bounds to the origin.
        acc = acc ? acc->united(r) : r;
    }
    addChildBounds(toSpace, acc);
}

Rectangle DisplayObject::getBounds(const DisplayObject* space) const {
    const auto b = boundsIn(space);
    // An object with no content gives a default rectangle here; use boundsIn() to tell the two
    // apart.
    return b ? *b : Rectangle{};
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    const auto a = boundsIn(nullptr);
    const auto b = other.boundsIn(nullptr);
    return a && b && a->intersects(*b);
}

bool DisplayObject::hitTestPoint(double sx, double sy, bool shapeFlag) const {
    if (!shapeFlag) {
        const auto b = boundsIn(nullptr);
        return b && b->contains(sx, sy);
    }
    // Each level converts the same stage point into its own space. Hidden children are skipped
    // with all they hold, but the visibility of the object first asked is not checked.
    if (hitTestContent(globalToLocal({sx, sy}))) return true;
    if (auto* c = asContainer()) {
        for (const auto& ch : c->children())
            if (ch->visible() && ch->hitTestPoint(sx, sy, true)) return true;
    }
    return false;
}

}  // namespace display
