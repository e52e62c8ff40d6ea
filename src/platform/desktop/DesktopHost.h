#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "display/Geometry.h"
#include "display/Stage.h"

struct SDL_Rect;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
union SDL_Event;

namespace display {
struct PixelRect;
class TextField;
class Renderer;
class BitmapData;
}  // namespace display

namespace platform {

// What one frame of the loop cost, in milliseconds of the monotonic clock.
struct FrameTimes {
    long frame = 0;        // counted from 0 in this run
    double startMs = 0;    // when the frame began (after the frame hook)
    double stepMs = 0;     // the window's events, the services and the stage's step
    double drawMs = 0;     // drawing what changed into the frame
    double presentMs = 0;  // showing the changed rectangles in the window
    long drawnPixels = 0;  // pixels of the rectangles drawn (the whole frame when redrawn)
};

// Where the 480 x 800 design space sits in a drawable of some size: scaled to fit whole, centred,
// with bars on the sides that do not match its shape.
struct Viewport {
    double scale = 1;
    double offsetX = 0, offsetY = 0;  // drawable pixels
    int width = 480, height = 800;    // drawable pixels the stage covers
    // The colour of the bars, opaque ARGB.
    static constexpr uint32_t BAR_COLOUR = 0xFF0E141C;

    static Viewport fit(int drawableWidth, int drawableHeight);
    // A drawable pixel as a design-space point (outside the stage when it lies on a bar).
    display::Point toDesign(double px, double py) const;
};

// The desktop window the stage plays in: SDL2, resizable, starting at 480 x 800 and drawn at the
// drawable's full resolution on HiDPI screens. The mouse is the finger. Losing focus, being
// minimised or going to the background is the application's deactivate; the opposites are its
// activate, and one activate follows start-up. Frames come 30 times a second; between them the
// loop sleeps.
//
// The frames are drawn in software at the window's own scale, so the window shows them through
// its own surface: only the changed rectangles are copied and sent to the window system, and no
// GL driver is loaded. Where the window has no surface of its own, an SDL renderer shows them.
class DesktopHost {
public:
    DesktopHost();
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Starts SDL's video and opens the window. Throws std::runtime_error when there is none.
    void open();
    const std::shared_ptr<display::Stage>& stage() const { return stage_; }

    // Runs frames until the window is closed, the app is asked to quit or a quit signal comes.
    // Quitting ends with the application's deactivate (a second one when the app was already
    // in the background), so the game saves before the process exits. With maxFrames above 0
    // it stops after that many without it (smoke runs and tests). Returns the frames run.
    long run(long maxFrames = 0);
    // Asks the loop to end after the frame under way.
    void quit() { quit_ = true; }

    // SIGTERM, SIGINT and SIGHUP ask the loop to quit rather than end the process, and a
    // second one while the last save runs changes nothing. Call before SDL_Init, which would
    // otherwise take SIGINT and SIGTERM for itself and leave SIGHUP to end the process.
    static void catchQuitSignals();
    // A quit signal has come.
    static bool quitSignalled();

    // Called at the start of every frame, before the window's events are read (tests push
    // events from here).
    void setFrameHook(std::function<void(long frame)> hook) { frameHook_ = std::move(hook); }
    // Called at the end of every frame with what it cost (the frame log, benchmarks).
    void setFrameObserver(std::function<void(const FrameTimes&)> observer) {
        frameObserver_ = std::move(observer);
    }

    bool active() const { return active_; }
    // The input field typed text goes to, if any.
    std::shared_ptr<display::TextField> focusedField() const { return focus_.lock(); }
    const Viewport& viewport() const { return viewport_; }
    SDL_Window* window() const { return window_; }

private:
    void handle(const SDL_Event& e);
    void setActive(bool on);
    void pointer(int kind, int windowX, int windowY);
    void focusAt(double x, double y);
    void dropFocus();
    void present();
    bool drawsOnSurface(SDL_Surface* surface) const;
    void presentStraight(SDL_Surface* surface, bool whole);
    void presentOnSurface(SDL_Surface* surface, const std::vector<display::PixelRect>& damage,
                          bool whole);
    void presentWithRenderer(const std::vector<display::PixelRect>& damage, bool whole);
    void updateViewport();

    std::shared_ptr<display::Stage> stage_;
    SDL_Window* window_ = nullptr;
    bool useSurface_ = false;           // the window's own surface shows the frames
    SDL_Surface* frameView_ = nullptr;  // the frame's pixels seen as an SDL surface
    const void* frameViewPixels_ = nullptr;
    SDL_Surface* shownSurface_ = nullptr;  // the window surface the last frame went to
    std::vector<SDL_Rect> rects_;          // the window's rectangles a frame changed
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureW_ = 0, textureH_ = 0;
    // Where the last presented frame went (its place and the drawable's size), and whether the
    // next one must be shown whole.
    struct {
        int x = -1, y = -1, w = 0, h = 0;
    } shownAt_;
    bool presentAll_ = true;
    bool redrawAll_ = true;  // the window's surface is new: the frame is drawn on it whole
    std::unique_ptr<display::Renderer> drawer_;
    std::unique_ptr<display::BitmapData> frame_;
    Viewport viewport_;
    double pixelRatioX_ = 1, pixelRatioY_ = 1;  // drawable pixels per window point
    std::weak_ptr<display::TextField> focus_;
    std::function<void(long)> frameHook_;
    std::function<void(const FrameTimes&)> frameObserver_;
    FrameTimes times_;  // the frame under way
    bool active_ = false;
    bool quit_ = false;
    bool buttonDown_ = false;
    bool ownsVideo_ = false;
};

}  // namespace platform
