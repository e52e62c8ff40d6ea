#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/DisplayObjectContainer.h"

namespace display {

// The root of the display tree: 480 x 800 design units at 30 frames a second. step() runs one
// whole frame: due timers and queued input, enter frame, playheads, frame scripts (parents
// before children), exit frame, then the render hook.
class Stage : public DisplayObjectContainer {
public:
    static constexpr int WIDTH = 480;
    static constexpr int HEIGHT = 800;
    static constexpr double FRAME_RATE = 30;

    Stage* asStage() override { return this; }
    const Stage* asStage() const override { return this; }

    Stage();

    int stageWidth() const { return WIDTH; }
    int stageHeight() const { return HEIGHT; }
    double frameRate() const { return frameRate_; }
    void setFrameRate(double fps);
    double frameIntervalMs() const { return 1000.0 / frameRate_; }
    // The screen the stage is shown on, in its pixels (a window's drawable): 480 x 800 until
    // the host says otherwise. The stage fills it as large as it fits whole, centred.
    int displayWidth() const { return displayWidth_; }
    int displayHeight() const { return displayHeight_; }
    void setDisplaySize(int width, int height);
    // Display pixels per design unit, and where the stage's top left lies on the display.
    double displayScale() const;
    double displayOffsetX() const;
    double displayOffsetY() const;
    // The antialiasing level the renderer uses: "low", "medium", "high" or "best".
    const std::string& quality() const { return quality_; }
    void setQuality(const std::string& q);

    void step();
    uint64_t frameCount() const { return frameCount_; }
    // Called at the end of each frame (the renderer draws here).
    void setRenderHook(std::function<void(Stage&)> hook) { renderHook_ = std::move(hook); }

    // Pointer input in stage coordinates, queued until the next frame starts (or until
    // dispatchQueuedInput).
    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    void dispatchQueuedInput();
    double mouseX() const { return mouse_.x; }
    double mouseY() const { return mouse_.y; }

    // The object a tap at a stage point goes to: the innermost that takes taps, else the stage.
    std::shared_ptr<DisplayObject> objectUnderPoint(double x, double y);

    // The application coming to the foreground or leaving it: sent to every object on the
    // stage that listens, the stage first.
    void activate();
    void deactivate();

    void startDrag(DisplayObject& object, bool lockCenter, std::optional<Rectangle> bounds);
    void stopDrag();
    std::shared_ptr<DisplayObject> dragTarget() const { return drag_.object.lock(); }

    // Sends a non-bubbling event to every object on the stage that listens, in tree order,
    // skipping any that leaves the stage before its turn.
    void broadcast(Event& event);

private:
    struct Input {
        enum class Kind { Down, Move, Up } kind;
        double x, y;
    };
    struct Drag {
        std::weak_ptr<DisplayObject> object;
        Point offset;
        std::optional<Rectangle> bounds;
    };
    void handle(const Input& in);
    void sendMouse(const std::string& type, const std::shared_ptr<DisplayObject>& target);
    void updateDrag();
    // The tree in walk order (parents first) and who in it listens to the frame events or is
    // a clip, kept while no tree changes shape or order and no listeners come or go, so an
    // idle frame does not walk the whole tree. Plain pointers: valid while the epochs hold,
    // and during the frame's walks, where a RemovalHold keeps whatever leaves the tree.
    struct WalkLists {
        uint64_t treeEpoch = ~uint64_t{0};
        uint64_t listenerEpoch = ~uint64_t{0};
        // Made anew rather than changed, so a walk under way keeps the lists it began with.
        std::shared_ptr<const std::vector<DisplayObject*>> all, clips;
        std::shared_ptr<const std::vector<uint32_t>> enter, exit;  // places in `all`
    };
    const WalkLists& walkLists();
    // Sends a non-bubbling event to those of `all` that listen, `listening` being their places
    // when it began.
    void broadcastOver(Event& event, std::shared_ptr<const std::vector<uint32_t>> listening);
    void collectClips(std::vector<DisplayObject*>& out, bool pendingOnly);

    double frameRate_ = FRAME_RATE;
    int displayWidth_ = WIDTH, displayHeight_ = HEIGHT;
    std::string quality_ = "high";
    uint64_t frameCount_ = 0;
    std::function<void(Stage&)> renderHook_;
    std::vector<Input> queue_;
    Point mouse_;
    std::weak_ptr<DisplayObject> pressed_;
    Drag drag_;
    WalkLists walk_;
};

}  // namespace display
