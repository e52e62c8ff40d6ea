/*
 * Keeps an ordered list of children in step with each child's parent_ pointer and announces moves
 * in and out with events. insertChild and removeChild change the two together; both run listeners
 * that may rearrange the tree, so they look at parent_ again before going on. Removed objects are
 * passed to RemovalHold, which keeps them alive while a hold is open on that thread. The rest
 * reorders the list or reads it, for lookups, bounds and a hit test that starts at the top child.
 */
#include "display/DisplayObjectContainer.h"

#include <algorithm>
#include <cstdio>

#include "display/Stage.h"

namespace display {

DisplayObjectContainer::DisplayObjectContainer() = default;

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children kept alive elsewhere must not point back at a container that is gone.
    for (auto& c : children_)
        if (c && c->parent_ == this) c->parent_ = nullptr;
}

namespace {
// Per thread: only the thread that walks a tree holds what leaves it.
thread_local int holds = 0;
thread_local std::vector<std::shared_ptr<DisplayObject>> held;
}  // namespace

RemovalHold::RemovalHold() {
    ++holds;
}

RemovalHold::~RemovalHold() {
    // Only the outermost hold empties the list; with two open, the inner one just takes the count
    // from 2 to 1.
    if (holds > 1) {
        --holds;
        return;
    }
    // Objects let go here may take others out of their trees as they go: those are held on
    // until this loop has let them go too.
    while (!held.empty()) {
        // The batch moves to a local first, because a destructor run by gone.clear() can push onto
        // held. The count is still 1 here, so such an object is stored and the loop goes round
        // again.
        auto gone = std::move(held);
        held.clear();
        gone.clear();
    }
    --holds;
}

bool RemovalHold::active() {
    return holds > 0;
}

void RemovalHold::keep(std::shared_ptr<DisplayObject> removed) {
    if (holds > 0) held.push_back(std::move(removed));
}

void collectTree(const std::shared_ptr<DisplayObject>& root,
                 std::vector<std::shared_ptr<DisplayObject>>& out) {
    if (!root) return;
    out.push_back(root);
    if (auto* c = root->asContainer())
        for (const auto& ch : c->children()) collectTree(ch, out);
}

void broadcastDown(const std::shared_ptr<DisplayObject>& root, Event& event) {
    // The list holds strong pointers, so an object that an earlier listener takes out of the tree
    // is still alive, and still visited, when its turn comes.
    std::vector<std::shared_ptr<DisplayObject>> all;
    collectTree(root, all);
    for (const auto& o : all)
        if (o->hasEventListener(event.type())) o->dispatchEvent(event);
}

void DisplayObjectContainer::insertChild(const std::shared_ptr<DisplayObject>& child, int index) {
    if (!child || child.get() == this) return;
    reshaped();
    // Adding a container that already holds this one would close a loop of parent_ pointers, and a
    // climb such as the one in contains might never end.
    if (auto* asContainer = dynamic_cast<DisplayObjectContainer*>(child.get());
        asContainer && asContainer->contains(this)) {
#ifndef NDEBUG
        std::fprintf(stderr, "display: refused to add an ancestor as a child\n");
#endif
        return;
    }
    const std::shared_ptr<DisplayObject> keep = child;
    if (child->parent_ == this) {
        // Already here: only its depth changes.
        auto it = std::find(children_.begin(), children_.end(), child);
        if (it != children_.end()) children_.erase(it);
        // The index counts places after the child is taken out: moving A to 2 in [A, B, C] leaves
        // [B, C] and gives [B, C, A]. The INT_MAX from addChild clamps to the end in the same way.
        // No events are sent on this path.
        const int at = std::clamp(index, 0, numChildren());
        children_.insert(children_.begin() + at, child);
        markChanged();
        return;
    }
    if (child->parent_) child->parent_->removeChild(child.get());
    if (child->parent_) return;  // a handler of its removal put it somewhere else
    // Clamped only now, as listeners of the removal above may have changed the number of children
    // here.
    const int at = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + at, child);
    child->parent_ = this;
    child->removed_ = false;
    markChanged();

    Event added(Event::ADDED, true);
    child->dispatchEvent(added);
    if (child->parent_ == this && onStage()) {
        Event toStage(Event::ADDED_TO_STAGE);
        broadcastDown(child, toStage);
    }
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(const DisplayObject* child) {
    if (!child || child->parent_ != this) return nullptr;
    reshaped();
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    const std::shared_ptr<DisplayObject> keep = *it;
    // The removal is announced while the child is still in place, as its listeners expect.
    Event removed(Event::REMOVED, true);
    keep->dispatchEvent(removed);
    if (keep->parent_ == this && onStage()) {
        Event fromStage(Event::REMOVED_FROM_STAGE);
        broadcastDown(keep, fromStage);
    }
    if (keep->parent_ != this) return keep;  // moved by a handler
    // Listeners may have added or removed siblings, which invalidates the earlier iterator, so the
    // child is looked up again.
    it = std::find(children_.begin(), children_.end(), keep);
    if (it != children_.end()) children_.erase(it);
    keep->parent_ = nullptr;
    keep->removed_ = true;
    markChanged();
    RemovalHold::keep(keep);
    return keep;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    return removeChild(children_[index].get());
}

void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex) {
    beginIndex = std::max(beginIndex, 0);
    // The end is inclusive. On an empty container it becomes -1, below any allowed begin, so
    // nothing is removed.
    endIndex = std::min(endIndex, numChildren() - 1);
    if (beginIndex > endIndex) return;
    // removeChild shifts the indexes and runs listeners, so the range is copied first. A child
    // that a listener has meanwhile moved elsewhere stays there, since removeChild ignores objects
    // whose parent_ is not this.
    const std::vector<std::shared_ptr<DisplayObject>> gone(children_.begin() + beginIndex,
                                                           children_.begin() + endIndex + 1);
    for (const auto& c : gone) removeChild(c.get());
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index];
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByName(const std::string& n) const {
    for (const auto& c : children_)
        if (c->name() == n) return c;
    return nullptr;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildByPath(std::string_view path) const {
    // Looked up every frame for some of the pet's parts: no string is made on the way.
    const DisplayObjectContainer* in = this;
    std::shared_ptr<DisplayObject> at;
    for (size_t start = 0;;) {
        // With "head.headNubs" the first pass has dot = 4 and takes "head"; start becomes 5, no
        // further dot is found, so dot is the size, 13, and the name is the last 8 characters.
        const size_t dot = std::min(path.find('.', start), path.size());
        const std::string_view name = path.substr(start, dot - start);
        if (!in) return nullptr;
        at = nullptr;
        for (const auto& c : in->children_)
            if (c->name() == name) {
                at = c;
                break;
            }
        if (!at || dot == path.size()) return at;
        in = at->asContainer();
        start = dot + 1;
    }
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == child) return i;
    return -1;
}

// As in insertChild, the index counts places after the child is taken out. Its parent_ stays as it
// is, and an object that is not a child here is ignored.
void DisplayObjectContainer::setChildIndex(const DisplayObject* child, int index) {
    const int from = getChildIndex(child);
    if (from < 0) return;
    auto keep = children_[from];
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + std::clamp(index, 0, numChildren()), keep);
    reordered();
    markChanged();
}

void DisplayObjectContainer::swapChildren(const DisplayObject* a, const DisplayObject* b) {
    // An object that is not a child gives -1, which swapChildrenAt turns away.
    swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) return;
    std::swap(children_[a], children_[b]);
    reordered();
    markChanged();
}

bool DisplayObjectContainer::contains(const DisplayObject* other) const {
    // Climbs from the object through parent_, so the cost follows its depth and not the size of
    // this subtree; null gives false.
    for (const DisplayObject* o = other; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

void DisplayObjectContainer::addChildBounds(const Matrix& toSpace,
                                            std::optional<Rectangle>& acc) const {
    for (const auto& c : children_) c->addBounds(toSpace * c->transformMatrix(), acc);
}

HitResult DisplayObjectContainer::hitTarget(Point parentPoint) {
    using K = HitResult::Kind;
    // Scaled flat it covers nothing (and has no inverse to map the point with).
    if (!visible() || transformMatrix().isSingular()) return {};
    const Point local = transformMatrix().inverted().apply(parentPoint);
    if (auto m = mask()) {
        const auto mb = m->stageBounds();
        // The mask's bounds are in stage space, so the point is compared there; without a parent
        // it is used as given. Only the bounding rectangle counts, not the mask's shape.
        const Point g = parentRaw() ? parentRaw()->localToGlobal(parentPoint) : parentPoint;
        if (!mb || !mb->contains(g.x, g.y)) return {};
    }
    const auto own = [&]() -> HitResult {
        if (mouseEnabled()) return {K::Target, selfObject()};
        return {K::PassToParent, nullptr};
    };
    bool passed = false;
    // A snapshot: a child may go away while we look, but not under us.
    const auto kids = children_;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        const auto& c = *it;
        if (!c->visible() || c->transformMatrix().isSingular()) continue;
        HitResult r;
        if (auto* cc = c->asContainer()) {
            r = cc->hitTarget(local);
        } else {
            const Point cl = c->transformMatrix().inverted().apply(local);
            if (c->hitTestContent(cl)) {
                if (c->isInteractive() && c->mouseEnabled())
                    r = {K::Target, c};
                else
                    r = {K::PassToParent, nullptr};
            }
        }
        if (r.kind == K::Target) {
            // The child's target is replaced by this container, or by a pass upward when this
            // container has its own mouse input disabled.
            if (!mouseChildren()) return own();
            return r;
        }
        // A part that takes no taps lets them through to what lies beneath, and failing
        // that leaves them to its holder.
        if (r.kind == K::PassToParent) passed = true;
    }
    // For example, a non-interactive shape with nothing beneath it sets passed, so this container
    // answers for the hit even if its own content was missed.
    if (passed || hitTestContent(local)) return own();
    return {};
}

}  // namespace display
