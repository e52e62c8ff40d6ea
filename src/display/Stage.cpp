/*
 * Drives the display tree frame by frame and routes pointer input into it. Pointer calls only
 * queue; when the queue is emptied, each input updates the pointer position first, because hit
 * tests, local coordinates and dragging all read it. Broadcasts and clip passes walk cached lists
 * that are rebuilt when the tree or listener epoch has moved on. Since listeners and scripts may
 * change the tree mid-walk, each walk works on its own snapshot, holds removed objects alive and
 * checks that an object is still on this stage before calling it.
 */
#include "display/Stage.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "display/Timer.h"

namespace display {

Stage::Stage() {
    setName("stage");
}

void Stage::setFrameRate(double fps) {
    // Zero, negative and non-finite rates leave the old one in place; others are clamped, so 5000
    // becomes 1000.
    if (std::isfinite(fps) && fps > 0) frameRate_ = std::clamp(fps, 0.01, 1000.0);
}

void Stage::setDisplaySize(int width, int height) {
    if (width > 0 && height > 0) {
        displayWidth_ = width;
        displayHeight_ = height;
    }
}

double Stage::displayScale() const {
    // The smaller ratio lets the whole stage fit: a 1080 x 1920 display gives min(2.25, 2.4) =
    // 2.25.
    return std::min(static_cast<double>(displayWidth_) / WIDTH,
                    static_cast<double>(displayHeight_) / HEIGHT);
}

double Stage::displayOffsetX() const {
    return std::floor((displayWidth_ - std::lround(WIDTH * displayScale())) / 2.0);
}

double Stage::displayOffsetY() const {
    // Half of what is left over, in whole pixels: at 1080 x 1920 the stage is 1800 high, so it
    // starts at 60.
    return std::floor((displayHeight_ - std::lround(HEIGHT * displayScale())) / 2.0);
}

void Stage::setQuality(const std::string& q) {
    std::string lower;
    // The cast matters because tolower is undefined for negative char values other than EOF.
    for (char ch : q) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (lower == "low" || lower == "medium" || lower == "high" || lower == "best") quality_ = lower;
}

namespace {
void listTree(DisplayObject* o, std::vector<DisplayObject*>& out) {
    // Added before its children, which gives the parents-first order the walks rely on.
    out.push_back(o);
    if (auto* c = o->asContainer())
        for (const auto& ch : c->children()) listTree(ch.get(), out);
}
}  // namespace

const Stage::WalkLists& Stage::walkLists() {
    const uint64_t tree = treeEpoch(), listeners = listenerEpoch();
    if (walk_.treeEpoch != tree) {
        auto all = std::make_shared<std::vector<DisplayObject*>>();
        if (walk_.all) all->reserve(walk_.all->size());
        listTree(this, *all);
        auto clips = std::make_shared<std::vector<DisplayObject*>>();
        for (DisplayObject* o : *all)
            if (o->asMovieClip()) clips->push_back(o);
        walk_.all = std::move(all);
        walk_.clips = std::move(clips);
        walk_.treeEpoch = tree;
        // Forces the listener lists to be rebuilt below: they hold places in the old `all`, which
        // mean nothing in the new one.
        walk_.listenerEpoch = ~listeners;
    }
    if (walk_.listenerEpoch != listeners) {
        auto enter = std::make_shared<std::vector<uint32_t>>();
        auto exit = std::make_shared<std::vector<uint32_t>>();
        const std::string enterType = Event::ENTER_FRAME, exitType = Event::EXIT_FRAME;
        const auto& all = *walk_.all;
        for (uint32_t i = 0; i < all.size(); ++i) {
            if (all[i]->hasEventListener(enterType)) enter->push_back(i);
            if (all[i]->hasEventListener(exitType)) exit->push_back(i);
        }
        walk_.enter = std::move(enter);
        walk_.exit = std::move(exit);
        walk_.listenerEpoch = listeners;
    }
    return walk_;
}

void Stage::broadcast(Event& event) {
    // Stays null for other event types, and broadcastOver then asks the whole tree.
    std::shared_ptr<const std::vector<uint32_t>> listening;
    if (event.type() == Event::ENTER_FRAME) listening = walkLists().enter;
    if (event.type() == Event::EXIT_FRAME) listening = walkLists().exit;
    broadcastOver(event, std::move(listening));
}

void Stage::broadcastOver(Event& event, std::shared_ptr<const std::vector<uint32_t>> listening) {
    const auto keep = selfRef();
    // The tree as it stands before the first object hears the event; whatever leaves it stays
    // alive (held) until the last one has heard it.
    const RemovalHold hold;
    // A shared copy, because a listener that changes the tree can cause walk_ to be refilled
    // during this walk.
    const auto allList = walkLists().all;
    const auto& all = *allList;
    const uint64_t tree = treeEpoch(), listeners = listenerEpoch();
    // While the tree is as listed, everything in the list is on this stage.
    const auto send = [&](DisplayObject* o) {
        // An unchanged epoch saves looking up the stage for each object.
        if (o->hasEventListener(event.type()) && (treeEpoch() == tree || o->stageRaw() == this))
            o->dispatchEvent(event);
    };
    size_t from = 0;  // the next place in `all` to ask
    if (listening) {
        // While no listener comes or goes and the tree holds, only the listeners need be
        // visited; once either changes, the rest of the tree is asked in turn as it stood.
        size_t k = 0;
        for (; k < listening->size(); ++k) {
            if (listenerEpoch() != listeners || treeEpoch() != tree) break;
            const uint32_t at = (*listening)[k];
            send(all[at]);
            // Marks where the full walk takes over. With listeners at 0, 4 and 9, a change made by
            // the one at 4 resumes at 5, so nobody hears the event twice.
            from = at + 1;
        }
        if (k == listening->size()) return;
    }
    for (size_t i = from; i < all.size(); ++i) send(all[i]);
}

void Stage::collectClips(std::vector<DisplayObject*>& out, bool pendingOnly) {
    out.clear();
    const auto clips = walkLists().clips;
    for (DisplayObject* o : *clips)
        if (!pendingOnly || o->asMovieClip()->scriptPending()) out.push_back(o);
}

void Stage::step() {
    const auto keep = selfRef();
    runDueTimers();
    dispatchQueuedInput();

    Event enter(Event::ENTER_FRAME);
    broadcast(enter);

    {
        // Clips that leave the tree live on until the pass is over.
        const RemovalHold hold;
        std::vector<DisplayObject*> clips;
        // While the tree is as the clips were listed, every one of them is on this stage.
        uint64_t listed = 0;
        const auto onHere = [&](DisplayObject* o) {
            return treeEpoch() == listed || o->stageRaw() == this;
        };
        collectClips(clips, false);
        // The epoch the list was made at; once the tree moves past it, onHere checks each clip's
        // stage itself.
        listed = walk_.treeEpoch;
        // All playheads advance before any pending script runs in the passes below.
        for (DisplayObject* o : clips)
            if (onHere(o)) o->asMovieClip()->advancePlayhead();

        // Parents before children; clips that the scripts create get their first frame's
        // script in a further pass of the same frame.
        for (int pass = 0; pass < 16; ++pass) {
            // Collected afresh each pass, so clips added by the last pass's scripts are found; the
            // limit of 16 ends the frame even if scripts keep creating more.
            collectClips(clips, true);
            listed = walk_.treeEpoch;
            if (clips.empty()) break;
            for (DisplayObject* o : clips)
                if (onHere(o)) o->asMovieClip()->runPendingScript();
        }
    }

    Event exit(Event::EXIT_FRAME);
    broadcast(exit);
    // Counted before the hook, which therefore sees this frame included.
    ++frameCount_;
    if (renderHook_) renderHook_(*this);
}

void Stage::pointerDown(double x, double y) {
    queue_.push_back({Input::Kind::Down, x, y});
}
void Stage::pointerMove(double x, double y) {
    queue_.push_back({Input::Kind::Move, x, y});
}
void Stage::pointerUp(double x, double y) {
    queue_.push_back({Input::Kind::Up, x, y});
}

void Stage::dispatchQueuedInput() {
    const auto keep = selfRef();
    while (!queue_.empty()) {
        const Input in = queue_.front();
        // Taken off before it is handled, so a listener that empties the queue itself does not
        // replay this input, and one that queues more has it handled in this same loop.
        queue_.erase(queue_.begin());
        handle(in);
    }
}

std::shared_ptr<DisplayObject> Stage::objectUnderPoint(double x, double y) {
    const HitResult r = hitTarget({x, y});
    // Any other hit result falls back to the stage, so pointer events always have a target.
    if (r.kind == HitResult::Kind::Target && r.target) return r.target;
    return selfObject();
}

void Stage::sendMouse(const std::string& type, const std::shared_ptr<DisplayObject>& target) {
    const Point local = target->globalToLocal(mouse_);
    MouseEvent e(type, true, local.x, local.y, mouse_.x, mouse_.y);
    target->dispatchEvent(e);
}

void Stage::handle(const Input& in) {
    mouse_ = {in.x, in.y};
    switch (in.kind) {
        case Input::Kind::Down: {
            auto t = objectUnderPoint(in.x, in.y);
            // Recorded before the listeners run, and weakly, so a press does not keep its object
            // alive.
            pressed_ = t;
            sendMouse(MouseEvent::MOUSE_DOWN, t);
            break;
        }
        case Input::Kind::Move: {
            // The dragged object moves first, so the hit test below sees it at its new place.
            updateDrag();
            sendMouse(MouseEvent::MOUSE_MOVE, objectUnderPoint(in.x, in.y));
            break;
        }
        case Input::Kind::Up: {
            updateDrag();
            // Found before MOUSE_UP goes out, so the click is judged by what lay under the pointer
            // at release, whatever the listeners then move.
            auto t = objectUnderPoint(in.x, in.y);
            sendMouse(MouseEvent::MOUSE_UP, t);
            auto p = pressed_.lock();
            pressed_.reset();
            // A click needs the press and the release on the same object, still on the stage.
            if (p && p == t && t->stageRaw() == this) sendMouse(MouseEvent::CLICK, t);
            break;
        }
    }
}

void Stage::activate() {
    Event e(Event::ACTIVATE);
    broadcast(e);
}

void Stage::deactivate() {
    Event e(Event::DEACTIVATE);
    broadcast(e);
}

void Stage::startDrag(DisplayObject& object, bool lockCenter, std::optional<Rectangle> bounds) {
    if (object.stageRaw() != this) return;
    // Drops any earlier drag and resets the offset, which lockCenter leaves at zero.
    drag_ = {};
    drag_.object = object.selfObject();
    drag_.bounds = bounds;
    const DisplayObjectContainer* p = object.parentRaw();
    const Point pp = p ? p->globalToLocal(mouse_) : mouse_;
    // Measured in the parent's space, where x and y live: an object at 100 taken at 130 has offset
    // -30, so a pointer at 150 puts it at 120.
    if (!lockCenter) drag_.offset = {object.x() - pp.x, object.y() - pp.y};
    // Applied at once, so centring and bounds take effect without waiting for a move.
    updateDrag();
}

void Stage::stopDrag() {
    drag_ = {};
}

void Stage::updateDrag() {
    auto o = drag_.object.lock();
    if (!o) return;
    if (o->stageRaw() != this) {
        // Leaving the stage ends the drag for good; coming back does not resume it.
        drag_ = {};
        return;
    }
    const DisplayObjectContainer* p = o->parentRaw();
    const Point pp = p ? p->globalToLocal(mouse_) : mouse_;
    double nx = pp.x + drag_.offset.x;
    double ny = pp.y + drag_.offset.y;
    if (drag_.bounds) {
        // Limits the object's origin, not its edges, so its drawing may reach beyond the
        // rectangle.
        nx = std::clamp(nx, drag_.bounds->left(), drag_.bounds->right());
        ny = std::clamp(ny, drag_.bounds->top(), drag_.bounds->bottom());
    }
    o->setX(nx);
    o->setY(ny);
}

}  // namespace display
