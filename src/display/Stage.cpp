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
    if (std::isfinite(fps) && fps > 0) frameRate_ = std::clamp(fps, 0.01, 1000.0);
}

void Stage::setDisplaySize(int width, int height) {
    if (width > 0 && height > 0) {
        displayWidth_ = width;
        displayHeight_ = height;
    }
}

double Stage::displayScale() const {
    return std::min(static_cast<double>(displayWidth_) / WIDTH,
                    static_cast<double>(displayHeight_) / HEIGHT);
}

double Stage::displayOffsetX() const {
    return std::floor((displayWidth_ - std::lround(WIDTH * displayScale())) / 2.0);
}

double Stage::displayOffsetY() const {
    return std::floor((displayHeight_ - std::lround(HEIGHT * displayScale())) / 2.0);
}

void Stage::setQuality(const std::string& q) {
    std::string lower;
    for (char ch : q) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (lower == "low" || lower == "medium" || lower == "high" || lower == "best") quality_ = lower;
}

void Stage::broadcast(Event& event) {
    std::vector<std::shared_ptr<DisplayObject>> all;
    all.reserve(scratch_.capacity());
    collectTree(selfObject(), all);
    for (const auto& o : all)
        if (o->hasEventListener(event.type()) && o->stageRaw() == this) o->dispatchEvent(event);
}

void Stage::collectClips(std::vector<std::shared_ptr<DisplayObject>>& out, bool pendingOnly) {
    out.clear();
    std::vector<std::shared_ptr<DisplayObject>> all;
    all.reserve(scratch_.capacity());
    collectTree(selfObject(), all);
    for (auto& o : all)
        if (MovieClip* c = o->asMovieClip(); c && (!pendingOnly || c->scriptPending()))
            out.push_back(std::move(o));
    if (all.capacity() > scratch_.capacity()) scratch_.reserve(all.capacity());
}

void Stage::step() {
    const auto keep = selfRef();
    runDueTimers();
    dispatchQueuedInput();

    Event enter(Event::ENTER_FRAME);
    broadcast(enter);

    std::vector<std::shared_ptr<DisplayObject>> clips;
    collectClips(clips, false);
    for (const auto& o : clips)
        if (o->stageRaw() == this) o->asMovieClip()->advancePlayhead();

    // Parents before children; clips that the scripts create get their first frame's script
    // in a further pass of the same frame.
    for (int pass = 0; pass < 16; ++pass) {
        collectClips(clips, true);
        if (clips.empty()) break;
        for (const auto& o : clips)
            if (o->stageRaw() == this) o->asMovieClip()->runPendingScript();
    }

    Event exit(Event::EXIT_FRAME);
    broadcast(exit);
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
        queue_.erase(queue_.begin());
        handle(in);
    }
}

std::shared_ptr<DisplayObject> Stage::objectUnderPoint(double x, double y) {
    const HitResult r = hitTarget({x, y});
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
            pressed_ = t;
            sendMouse(MouseEvent::MOUSE_DOWN, t);
            break;
        }
        case Input::Kind::Move: {
            updateDrag();
            sendMouse(MouseEvent::MOUSE_MOVE, objectUnderPoint(in.x, in.y));
            break;
        }
        case Input::Kind::Up: {
            updateDrag();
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
    drag_ = {};
    drag_.object = object.selfObject();
    drag_.bounds = bounds;
    const DisplayObjectContainer* p = object.parentRaw();
    const Point pp = p ? p->globalToLocal(mouse_) : mouse_;
    if (!lockCenter) drag_.offset = {object.x() - pp.x, object.y() - pp.y};
    updateDrag();
}

void Stage::stopDrag() {
    drag_ = {};
}

void Stage::updateDrag() {
    auto o = drag_.object.lock();
    if (!o) return;
    if (o->stageRaw() != this) {
        drag_ = {};
        return;
    }
    const DisplayObjectContainer* p = o->parentRaw();
    const Point pp = p ? p->globalToLocal(mouse_) : mouse_;
    double nx = pp.x + drag_.offset.x;
    double ny = pp.y + drag_.offset.y;
    if (drag_.bounds) {
        nx = std::clamp(nx, drag_.bounds->left(), drag_.bounds->right());
        ny = std::clamp(ny, drag_.bounds->top(), drag_.bounds->bottom());
    }
    o->setX(nx);
    o->setY(ny);
}

}  // namespace display
