#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "display/Sprite.h"
#include "display/TimelineDescription.h"

namespace display {

// A sprite with a timeline: frames numbered from 1, labels, a script per frame, and children
// that stand on ranges of frames.
//
// A goto from outside the clip's own frame script acts at once: the frame is built and its
// script runs (with the first-frame scripts of the children it creates) before the call
// returns. From inside the clip's own script it waits until the script returns, and the last
// one wins. A goto to the frame already shown runs no script. Frame numbers below 1, NaN and
// infinities show frame 1; past the end, the last frame.
class MovieClip : public Sprite {
public:
    MovieClip();
    explicit MovieClip(std::shared_ptr<const TimelineDescription> timeline);
    explicit MovieClip(TimelineDescription timeline);

    // Replaces the timeline and shows its first frame afresh (its script is still to run).
    void setTimeline(std::shared_ptr<const TimelineDescription> timeline);
    const std::shared_ptr<const TimelineDescription>& timeline() const { return timeline_; }

    int currentFrame() const { return currentFrame_; }
    int totalFrames() const { return timeline_ ? std::max(1, timeline_->totalFrames) : 1; }
    // The label of the current frame or the nearest before it; empty when none.
    std::string currentLabel() const;
    // The label of exactly the current frame; empty when none.
    std::string currentFrameLabel() const;
    const std::vector<FrameLabel>& currentLabels() const;
    const std::vector<FrameLabel>& labels() const { return currentLabels(); }
    // The frame of a label, 0 when there is no such label.
    int frameOfLabel(const std::string& label) const;

    bool isPlaying() const { return playing_; }
    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    void gotoAndPlay(int frame) { gotoFrame(frame, true); }
    void gotoAndPlay(double frame) { gotoFrame(clampFrame(frame), true); }
    void gotoAndPlay(const std::string& label) { gotoLabel(label, true); }
    void gotoAndPlay(const char* label) { gotoLabel(label, true); }
    void gotoAndStop(int frame) { gotoFrame(frame, false); }
    void gotoAndStop(double frame) { gotoFrame(clampFrame(frame), false); }
    void gotoAndStop(const std::string& label) { gotoLabel(label, false); }
    void gotoAndStop(const char* label) { gotoLabel(label, false); }
    void nextFrame() { gotoFrame(currentFrame_ + 1, false); }
    void prevFrame() { gotoFrame(currentFrame_ - 1, false); }

    // The script of a frame (1-based); an empty function removes it.
    void addFrameScript(int frame, std::function<void()> script);

    MovieClip* asMovieClip() override { return this; }

    // For the stage's frame: move the playhead of a playing clip, and run the script of a
    // frame shown but not yet run.
    void advancePlayhead();
    bool scriptPending() const { return pending_; }
    void runPendingScript();

    // The frame a number stands for, within 1..totalFrames.
    int clampFrame(double frame) const;

private:
    struct Instance {
        std::weak_ptr<DisplayObject> object;
        bool spawned = false;  // made for the span the playhead is in
    };

    void gotoFrame(int frame, bool play);
    void gotoLabel(const std::string& label, bool play);
    void showFrame(int frame);
    void buildChildren(int oldFrame, int newFrame);
    void placeChild(DisplayObject& child, const TimelineChild& d, int frame);
    // Runs the current frame's script and any goto it asked for.
    void runFrameScripts();

    std::shared_ptr<const TimelineDescription> timeline_;
    std::vector<Instance> instances_;
    std::map<int, std::function<void()>> scripts_;
    int currentFrame_ = 1;
    bool playing_ = true;
    bool pending_ = true;  // the current frame's script is still to run
    int scriptDepth_ = 0;
    int deferredFrame_ = 0;  // a goto asked for inside the own script
};

}  // namespace display
