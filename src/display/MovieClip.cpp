/*
 * Keeps the children and scripts of a timeline in step with a playhead. Once a timeline is set, a
 * change of frame goes through showFrame, which moves currentFrame_, marks the script as pending
 * and lets buildChildren remove, make or reposition children by comparing the old frame with the
 * new. A goto then runs the script before it returns, while advancePlayhead leaves it for
 * runPendingScript. The instances_ list runs parallel to the timeline's children and holds weak
 * references, so it does not keep a child alive.
 */
#include "display/MovieClip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace display {

MovieClip::MovieClip() = default;

MovieClip::MovieClip(std::shared_ptr<const TimelineDescription> timeline) {
    setTimeline(std::move(timeline));
}

MovieClip::MovieClip(TimelineDescription timeline)
    : MovieClip(std::make_shared<const TimelineDescription>(std::move(timeline))) {}

void MovieClip::setTimeline(std::shared_ptr<const TimelineDescription> timeline) {
    // Only children still standing in this clip are removed; one that code has moved to another
    // parent stays there.
    for (auto& inst : instances_)
        if (auto o = inst.object.lock(); o && o->parentRaw() == this) removeChild(o.get());
    instances_.clear();
    timeline_ = std::move(timeline);
    if (timeline_) instances_.resize(timeline_->children.size());
    currentFrame_ = 1;
    pending_ = true;
    buildChildren(0, 1);
}

const std::vector<FrameLabel>& MovieClip::currentLabels() const {
    static const std::vector<FrameLabel> none;
    return timeline_ ? timeline_->labels : none;
}

std::string MovieClip::currentLabel() const {
    const FrameLabel* best = nullptr;
    // Labels need not be sorted. With labels on frames 1, 5 and 9 and the playhead on 7, the one
    // on 5 wins; of two on the same frame, the first listed.
    for (const auto& l : currentLabels())
        if (l.frame <= currentFrame_ && (!best || l.frame > best->frame)) best = &l;
    return best ? best->name : std::string();
}

std::string MovieClip::currentFrameLabel() const {
    for (const auto& l : currentLabels())
        if (l.frame == currentFrame_) return l.name;
    return {};
}

int MovieClip::frameOfLabel(const std::string& label) const {
    for (const auto& l : currentLabels())
        if (l.name == label) return clampFrame(l.frame);
    return 0;
}

int MovieClip::clampFrame(double frame) const {
    if (!std::isfinite(frame) || frame < 1) return 1;
    // Compared while still a double, so a huge number never reaches the cast to int. 2.7 gives
    // frame 2.
    if (frame >= totalFrames()) return totalFrames();
    return static_cast<int>(std::floor(frame));
}

void MovieClip::addFrameScript(int frame, std::function<void()> script) {
    if (frame < 1 || frame > totalFrames()) return;
    if (script)
        scripts_[frame] = std::move(script);
    else
        scripts_.erase(frame);
}

void MovieClip::gotoLabel(const std::string& label, bool play) {
    const int f = frameOfLabel(label);
    if (f == 0) {
#ifndef NDEBUG
        std::fprintf(stderr, "display: clip \"%s\" has no frame label \"%s\"\n", name().c_str(),
                     label.c_str());
#endif
        return;
    }
    gotoFrame(f, play);
}

void MovieClip::gotoFrame(int frame, bool play) {
    frame = clampFrame(frame);
    // Set before the early returns, so gotoAndStop to the frame already shown still stops the
    // clip.
    playing_ = play;
    if (scriptDepth_ > 0) {
        // Asked from inside its own script: acts when the script returns, last one wins.
        deferredFrame_ = frame;
        return;
    }
    if (frame == currentFrame_) return;
    const auto keep = selfRef();
    showFrame(frame);
    runFrameScripts();
    // The first-frame scripts of the children this frame made run before we return.
    std::vector<std::shared_ptr<DisplayObject>> tree;
    // The list owns what it holds, so a child's script may change the tree while the loop runs.
    collectTree(selfObject(), tree);
    for (const auto& o : tree) {
        if (o.get() == this) continue;
        if (MovieClip* c = o->asMovieClip(); c && c->pending_) c->runPendingScript();
    }
}

void MovieClip::showFrame(int frame) {
    const int old = currentFrame_;
    currentFrame_ = frame;
    pending_ = true;
    buildChildren(old, frame);
}

void MovieClip::runPendingScript() {
    if (!pending_) return;
    const auto keep = selfRef();
    runFrameScripts();
}

void MovieClip::runFrameScripts() {
    pending_ = false;
    // A script may send the clip on and the next frame's script on again; stop a loop that
    // never settles.
    for (int guard = 0; guard < 1000; ++guard) {
        auto it = scripts_.find(currentFrame_);
        if (it == scripts_.end()) return;
        // A copy, because the script may replace or remove itself through addFrameScript while it
        // runs.
        const auto script = it->second;
        deferredFrame_ = 0;
        ++scriptDepth_;
        script();
        --scriptDepth_;
        const int target = deferredFrame_;
        deferredFrame_ = 0;
        // 0 means no goto was asked for, as frames start at 1. If the script of frame 1 goes to 5
        // and that of 5 to 9, which has none, the loop shows 5, runs its script, shows 9 and ends.
        if (target == 0 || target == currentFrame_) return;
        showFrame(target);
        pending_ = false;
    }
}

void MovieClip::advancePlayhead() {
    // A pending script holds the playhead back; moving on would skip that frame's script.
    if (!playing_ || pending_ || totalFrames() <= 1) return;
    showFrame(currentFrame_ >= totalFrames() ? 1 : currentFrame_ + 1);
}

void MovieClip::placeChild(DisplayObject& child, const TimelineChild& d, int frame) {
    const auto& k = d.keyframes;
    if (k.empty()) {
        child.setTimelineProperties(0, 0, 1, 1, 0, 1, true);
        return;
    }
    size_t i = 0;
    while (i + 1 < k.size() && k[i + 1].frame <= frame) ++i;
    const TimelineKeyframe& a = k[i];
    if (frame <= a.frame || i + 1 >= k.size() || !a.tween) {
        child.setTimelineProperties(a.x, a.y, a.scaleX, a.scaleY, a.rotation, a.alpha, a.visible);
        return;
    }
    const TimelineKeyframe& b = k[i + 1];
    // The search stopped at a later keyframe, so b.frame is greater than frame and the divisor is
    // positive. With keyframes on 1 and 5 and x going from 0 to 100, frame 2 gives t = 0.25 and x
    // = 25. Visibility is not mixed but held from the earlier keyframe.
    const double t = static_cast<double>(frame - a.frame) / (b.frame - a.frame);
    const auto mix = [t](double p, double q) { return p + (q - p) * t; };
    child.setTimelineProperties(mix(a.x, b.x), mix(a.y, b.y), mix(a.scaleX, b.scaleX),
                                mix(a.scaleY, b.scaleY), mix(a.rotation, b.rotation),
                                mix(a.alpha, b.alpha), a.visible);
}

void MovieClip::buildChildren(int oldFrame, int newFrame) {
    if (!timeline_) return;
    const auto& descs = timeline_->children;
    for (size_t i = 0; i < descs.size() && i < instances_.size(); ++i) {
        const TimelineChild& d = descs[i];
        const bool active = d.firstFrame <= newFrame && newFrame <= d.lastFrame;
        const bool wasActive = d.firstFrame <= oldFrame && oldFrame <= d.lastFrame;
        Instance& inst = instances_[i];
        auto obj = inst.object.lock();
        if (active && wasActive && inst.spawned) {
            // The same child on consecutive frames: it keeps its identity and, unless code
            // has moved it, follows its keyframes.
            if (obj && obj->parentRaw() == this) placeChild(*obj, d, newFrame);
            continue;
        }
        if (obj && obj->parentRaw() == this) removeChild(obj.get());
        instances_[i] = {};
        if (!active) continue;
        obj = d.factory ? d.factory() : resolveSymbol(d.symbol);
        // Set even when no object came back, so a failed creation is not tried again on each frame
        // of the span.
        instances_[i].spawned = true;
        if (!obj) continue;
        if (!d.name.empty()) obj->setName(d.name);
        obj->scriptControlled_ = false;
        obj->scriptVisibility_ = false;
        placeChild(*obj, d, newFrame);
        // Depth: just above the nearest timeline child below it in the description.
        int at = 0;
        // Searching by object, not by description index, allows for children that code has added
        // or removed.
        for (size_t j = 0; j < i; ++j) {
            auto below = instances_[j].object.lock();
            if (below && below->parentRaw() == this)
                at = std::max(at, getChildIndex(below.get()) + 1);
        }
        instances_[i].object = obj;
        insertChild(obj, at);
    }
}

}  // namespace display
