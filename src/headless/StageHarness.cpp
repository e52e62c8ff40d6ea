/*
 * Drives a stage by hand on a fake clock and looks objects up in its tree. The input methods hand
 * a pointer event to the stage and then run a frame through step, which brings the clock to that
 * frame's due time before the stage runs. Due times follow from the start time and the frame
 * count, so a clock move that should not eat into coming frames has to shift the start too.
 */
#include "StageHarness.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "display/DisplayObjectContainer.h"
#include "display/Timer.h"

namespace headless {

using display::DisplayObject;

StageHarness::StageHarness()
    : clock_(FakeClock::install()), stage_(std::make_shared<display::Stage>()) {
    startMono_ = clock_->monotonicMs();
}

StageHarness::~StageHarness() { display::setClock(nullptr); }

void StageHarness::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        ++frames_;
        // Frame n starts at n intervals, computed afresh so no rounding builds up.
        const double target =
            startMono_ + static_cast<double>(frames_) * 1000.0 / stage_->frameRate();
        const double d = target - clock_->monotonicMs();
        // Skipped when the clock already stands at or past the due time, as after a direct advance
        // through clock().
        if (d > 0) clock_->advance(d);
        stage_->step();
    }
}

void StageHarness::advanceMs(double ms) {
    if (!(ms > 0)) return;
    const double frames = ms * stage_->frameRate() / 1000.0;
    // The small addition saves a frame lost to rounding: 2.9999999999 still counts as 3. Time
    // short of a whole frame is dropped, so 50 ms at 30 frames a second runs one.
    step(static_cast<int>(std::floor(frames + 1e-9)));
}

void StageHarness::advanceClockOnly(double ms) {
    clock_->advance(ms);
    // Without this shift the next frames would find their due times already past and run with the
    // clock standing still.
    startMono_ += ms > 0 ? ms : 0;
    display::runDueTimers();
}

void StageHarness::press(double x, double y) {
    stage_->pointerDown(x, y);
    step();
}

void StageHarness::move(double x, double y) {
    stage_->pointerMove(x, y);
    step();
}

void StageHarness::release(double x, double y) {
    stage_->pointerUp(x, y);
    step();
}

void StageHarness::tap(double x, double y) {
    stage_->pointerDown(x, y);
    stage_->pointerUp(x, y);
    step();
}

void StageHarness::drag(double fromX, double fromY, double toX, double toY, int moves) {
    press(fromX, fromY);
    moves = moves < 1 ? 1 : moves;
    for (int i = 1; i <= moves; ++i) {
        const double t = static_cast<double>(i) / moves;
        move(fromX + (toX - fromX) * t, fromY + (toY - fromY) * t);
    }
    release(toX, toY);
}

namespace {
std::shared_ptr<DisplayObject> findBelow(const std::shared_ptr<DisplayObject>& from,
                                         const std::string& name) {
    std::vector<std::shared_ptr<DisplayObject>> all;
    display::collectTree(from, all);
    for (size_t i = 1; i < all.size(); ++i)
        if (all[i]->name() == name) return all[i];
    return nullptr;
}
}  // namespace

std::shared_ptr<DisplayObject> StageHarness::find(const std::shared_ptr<DisplayObject>& from,
                                                  const std::string& path) {
    if (!from) return nullptr;
    // The first name is a child of `from` or else anything below it, the rest a path from there.
    const size_t dot = std::min(path.find('.'), path.size());
    // For "a.b.c" this is "a", and "b.c" is left for the child path; without a dot it is the whole
    // path.
    const std::string first = path.substr(0, dot);
    if (first.empty()) return nullptr;
    std::shared_ptr<DisplayObject> cur;
    if (auto* c = from->asContainer()) cur = c->getChildByName(first);
    if (!cur) cur = findBelow(from, first);
    if (!cur || dot == path.size()) return cur;
    auto* c = cur->asContainer();
    return c ? c->getChildByPath(std::string_view(path).substr(dot + 1)) : nullptr;
}

std::shared_ptr<DisplayObject> StageHarness::find(const std::string& path) const {
    return find(stage_, path);
}

std::string StageHarness::pathOf(const DisplayObject& o) {
    std::string path = o.name();
    // Ends before the root, which has no parent, so the root's name is left out as find expects.
    for (auto* p = o.parentRaw(); p && p->parentRaw(); p = p->parentRaw())
        path = p->name() + "." + path;
    return path;
}

}  // namespace headless
