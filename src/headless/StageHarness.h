#pragma once
#include <memory>
#include <string>

#include "FakeClock.h"
#include "display/DisplayObject.h"
#include "display/Stage.h"

namespace headless {

// A stage run headless on a fake clock: frames are stepped by hand, input is injected at
// design-space points, and objects are found by their path of names.
class StageHarness {
public:
    StageHarness();
    ~StageHarness();
    StageHarness(const StageHarness&) = delete;
    StageHarness& operator=(const StageHarness&) = delete;

    display::Stage& stage() { return *stage_; }
    const std::shared_ptr<display::Stage>& stagePtr() const { return stage_; }
    FakeClock& clock() { return *clock_; }

    // Runs whole frames, each one frame interval of the clock later than the last.
    void step(int frames = 1);
    // Runs the frames that fit into that much time at the stage's frame rate.
    void advanceMs(double ms);
    // Moves the clock and fires due timers without running a frame.
    void advanceClockOnly(double ms);
    uint64_t framesStepped() const { return frames_; }

    // Input at stage points; each runs one frame, which delivers it first.
    void press(double x, double y);
    void move(double x, double y);
    void release(double x, double y);
    // Press and release at the same point in one frame.
    void tap(double x, double y);
    // Press at `from`, move to `to` over `moves` frames, release there.
    void drag(double fromX, double fromY, double toX, double toY, int moves = 4);

    // Finds an object by a dotted path of names, such as "gameScreen.topIcons.wallet". The
    // first name may be anywhere below the start (first found, parents before children); each
    // further name is a child of the one before. Null when any step is missing.
    std::shared_ptr<display::DisplayObject> find(const std::string& path) const;
    static std::shared_ptr<display::DisplayObject> find(
        const std::shared_ptr<display::DisplayObject>& from, const std::string& path);
    template <class T>
    std::shared_ptr<T> findAs(const std::string& path) const {
        return std::dynamic_pointer_cast<T>(find(path));
    }
    // The object a tap at the point would go to.
    std::shared_ptr<display::DisplayObject> objectAt(double x, double y) {
        return stage_->objectUnderPoint(x, y);
    }
    // The dotted path of names from the stage down to an object.
    static std::string pathOf(const display::DisplayObject& o);

private:
    std::shared_ptr<FakeClock> clock_;
    std::shared_ptr<display::Stage> stage_;
    uint64_t frames_ = 0;
    double startMono_ = 0;
};

}  // namespace headless
