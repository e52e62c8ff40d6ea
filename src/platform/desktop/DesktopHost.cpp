#include "platform/desktop/DesktopHost.h"

#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <stdexcept>
#include <string>
#include <utility>

#include "display/BitmapData.h"
#include "display/RenderQuality.h"
#include "display/Renderer.h"
#include "display/TextField.h"
#include "platform/MemoryUse.h"
#include "platform/Services.h"

namespace platform {

namespace {
constexpr int DESIGN_W = display::Stage::WIDTH;
constexpr int DESIGN_H = display::Stage::HEIGHT;
enum PointerKind { Down, Move, Up };

volatile std::sig_atomic_t quitSignal = 0;

extern "C" void onQuitSignal(int) {
    quitSignal = 1;
}
}  // namespace

void DesktopHost::catchQuitSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction sa {};
    sa.sa_handler = onQuitSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &sa, nullptr);
}

bool DesktopHost::quitSignalled() {
    return quitSignal != 0;
}

Viewport Viewport::fit(int dw, int dh) {
    Viewport v;
    if (dw <= 0 || dh <= 0) {
        v.scale = 1;
        return v;
    }
    v.scale = std::min(static_cast<double>(dw) / DESIGN_W, static_cast<double>(dh) / DESIGN_H);
    v.width = std::max(1, static_cast<int>(std::lround(DESIGN_W * v.scale)));
    v.height = std::max(1, static_cast<int>(std::lround(DESIGN_H * v.scale)));
    v.offsetX = std::floor((dw - v.width) / 2.0);
    v.offsetY = std::floor((dh - v.height) / 2.0);
    return v;
}

display::Point Viewport::toDesign(double px, double py) const {
    return {(px - offsetX) / scale, (py - offsetY) / scale};
}

DesktopHost::DesktopHost()
    : stage_(std::make_shared<display::Stage>()),
      drawer_(std::make_unique<display::Renderer>()),
      frame_(std::make_unique<display::BitmapData>()) {}

DesktopHost::~DesktopHost() {
    if (SDL_IsTextInputActive()) SDL_StopTextInput();
    if (frameView_) SDL_FreeSurface(frameView_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopHost::open() {
    if (window_) return;
    // The frames are drawn in software: the window shows them straight through the window
    // system (shared memory on X) rather than through a GL renderer of SDL's own, which would
    // load a whole GL driver and upload and draw the whole window every frame. A hint set
    // before (or in the environment) wins.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("no video: ") + SDL_GetError());
    ownsVideo_ = true;
    window_ = SDL_CreateWindow("MIV", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, DESIGN_W,
                               DESIGN_H, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw std::runtime_error(std::string("no window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, DESIGN_W / 4, DESIGN_H / 4);
    useSurface_ = SDL_GetWindowSurface(window_) != nullptr;
    if (!useSurface_) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) throw std::runtime_error(std::string("no renderer: ") + SDL_GetError());
    }
    // Typed text only while an input field has the focus.
    SDL_StopTextInput();
    updateViewport();
}

void DesktopHost::updateViewport() {
    int ww = DESIGN_W, wh = DESIGN_H, dw = DESIGN_W, dh = DESIGN_H;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    if (useSurface_) {
        // A resized window has a new surface: this call makes it.
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        dw = s ? s->w : ww;
        dh = s ? s->h : wh;
    } else if (renderer_ && SDL_GetRendererOutputSize(renderer_, &dw, &dh) != 0) {
        dw = ww;
        dh = wh;
    }
    viewport_ = Viewport::fit(dw, dh);
    stage_->setDisplaySize(dw, dh);
    pixelRatioX_ = ww > 0 ? static_cast<double>(dw) / ww : 1;
    pixelRatioY_ = wh > 0 ? static_cast<double>(dh) / wh : 1;
}

void DesktopHost::setActive(bool on) {
    if (on == active_) return;
    active_ = on;
    if (on)
        stage_->activate();
    else
        stage_->deactivate();
}

void DesktopHost::pointer(int kind, int windowX, int windowY) {
    const display::Point p = viewport_.toDesign(windowX * pixelRatioX_, windowY * pixelRatioY_);
    switch (kind) {
        case Down:
            focusAt(p.x, p.y);
            stage_->pointerDown(p.x, p.y);
            break;
        case Move:
            stage_->pointerMove(p.x, p.y);
            break;
        default:
            stage_->pointerUp(p.x, p.y);
            break;
    }
}

void DesktopHost::focusAt(double x, double y) {
    auto target = stage_->objectUnderPoint(x, y);
    auto field = std::dynamic_pointer_cast<display::TextField>(target);
    if (field && field->type() == display::TextFieldType::Input) {
        focus_ = field;
        if (!SDL_IsTextInputActive()) SDL_StartTextInput();
        return;
    }
    dropFocus();
}

void DesktopHost::dropFocus() {
    focus_.reset();
    if (SDL_IsTextInputActive()) SDL_StopTextInput();
}

void DesktopHost::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setActive(false);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setActive(true);
            break;
        case SDL_WINDOWEVENT:
            // Shown and hidden are left out: making the renderer hides and shows the window.
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    setActive(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    setActive(true);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    updateViewport();
                    redrawAll_ = true;  // a new surface, which may lie where the old one did
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    presentAll_ = true;  // the window lost what it showed
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                buttonDown_ = true;
                pointer(Down, e.button.x, e.button.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && buttonDown_) {
                buttonDown_ = false;
                pointer(Up, e.button.x, e.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            pointer(Move, e.motion.x, e.motion.y);
            break;
        case SDL_TEXTINPUT:
            if (auto f = focus_.lock()) f->insertText(e.text.text);
            break;
        case SDL_KEYDOWN:
            if (auto f = focus_.lock()) {
                if (e.key.keysym.sym == SDLK_BACKSPACE) f->backspace();
                if (e.key.keysym.sym == SDLK_RETURN && f->multiline()) f->insertText("\n");
            }
            break;
        default:
            break;
    }
}

namespace {
// The bars beside a stage that does not fill the window.
constexpr Uint8 BAR_R = (Viewport::BAR_COLOUR >> 16) & 0xFF,
                BAR_G = (Viewport::BAR_COLOUR >> 8) & 0xFF, BAR_B = Viewport::BAR_COLOUR & 0xFF;

double nowMs() {
    static const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / freq;
}
}  // namespace

void DesktopHost::present() {
    if (!useSurface_ && !renderer_) return;
    updateViewport();
    drawer_->setQuality(display::renderQualityFromName(stage_->quality()));
    if (useSurface_) {
        SDL_Surface* s = SDL_GetWindowSurface(window_);
        if (s && drawsOnSurface(s)) {
            presentStraight(s, presentAll_);
            presentAll_ = false;
            return;
        }
    }
    // Only what changed is drawn and sent on; a frame where nothing changed shows nothing new.
    const double t0 = nowMs();
    const auto& damage = drawer_->update(*stage_, *frame_, viewport_.scale);
    const double t1 = nowMs();
    times_.drawMs = t1 - t0;
    times_.drawnPixels = 0;
    for (const auto& d : damage) times_.drawnPixels += static_cast<long>(d.width) * d.height;
    const bool whole = presentAll_;
    presentAll_ = false;
    if (useSurface_) {
        if (SDL_Surface* s = SDL_GetWindowSurface(window_)) {
            presentOnSurface(s, damage, whole);
        } else {
            presentAll_ = true;  // shown whole once the window has a surface again
        }
    } else {
        presentWithRenderer(damage, whole);
    }
    times_.presentMs = nowMs() - t1;
}

// Premultiplied ARGB32 in native order is SDL's ARGB8888; a window surface of 32-bit pixels in
// the same order (RGB888 on a 24-bit X display, its alpha byte left for the window system to
// ignore) takes the frame as it is drawn.
bool DesktopHost::drawsOnSurface(SDL_Surface* surface) const {
    const Uint32 f = surface->format->format;
    const int x0 = static_cast<int>(viewport_.offsetX), y0 = static_cast<int>(viewport_.offsetY);
    return (f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888) && surface->pixels &&
           !SDL_MUSTLOCK(surface) && surface->pitch % 4 == 0 && x0 >= 0 && y0 >= 0 &&
           x0 + viewport_.width <= surface->w && y0 + viewport_.height <= surface->h;
}

// The frame drawn straight into the window's surface, so the changed rectangles go to the
// window system with no copy of our own first. Nothing else writes to the surface's pixels
// between frames, so each frame is drawn over the last.
void DesktopHost::presentStraight(SDL_Surface* surface, bool whole) {
    const int x0 = static_cast<int>(viewport_.offsetX), y0 = static_cast<int>(viewport_.offsetY);
    const bool redraw = redrawAll_ || surface != shownSurface_ || x0 != shownAt_.x ||
                        y0 != shownAt_.y || surface->w != shownAt_.w || surface->h != shownAt_.h;
    redrawAll_ = false;
    const double t0 = nowMs();
    if (redraw) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, BAR_R, BAR_G, BAR_B));
        shownSurface_ = surface;
        shownAt_ = {x0, y0, surface->w, surface->h};
    }
    // The frame given up for the surface lets go of its pixels.
    if (!frame_->empty()) *frame_ = display::BitmapData();
    auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y0) * surface->pitch;
    const display::Renderer::Target target{reinterpret_cast<uint32_t*>(row) + x0, viewport_.width,
                                           viewport_.height, surface->pitch};
    const auto& damage = drawer_->update(*stage_, target, viewport_.scale, redraw);
    const double t1 = nowMs();
    times_.drawMs = t1 - t0;
    times_.drawnPixels = 0;
    for (const auto& d : damage) times_.drawnPixels += static_cast<long>(d.width) * d.height;
    if (redraw || whole) {
        SDL_UpdateWindowSurface(window_);
    } else if (!damage.empty()) {
        rects_.clear();
        for (const auto& d : damage) rects_.push_back({x0 + d.x, y0 + d.y, d.width, d.height});
        SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
    }
    times_.presentMs = nowMs() - t1;
}

void DesktopHost::presentOnSurface(SDL_Surface* surface,
                                   const std::vector<display::PixelRect>& damage, bool whole) {
    const int w = frame_->width(), h = frame_->height();
    // Premultiplied ARGB32 in native order is SDL's ARGB8888. A window surface of 32-bit pixels
    // in the same order (RGB888 on a 24-bit X display) gets the frame seen in its own format,
    // alpha left for the window system to ignore, so the rectangles are copied row by row
    // rather than converted pixel by pixel.
    const Uint32 sf = surface->format->format;
    const Uint32 format = sf == SDL_PIXELFORMAT_RGB888 || sf == SDL_PIXELFORMAT_ARGB8888
                              ? sf
                              : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    if (!frameView_ || frameViewPixels_ != frame_->data() || frameView_->w != w ||
        frameView_->h != h || frameView_->format->format != format) {
        if (frameView_) SDL_FreeSurface(frameView_);
        // Copied without blending, so transparent pixels come out dark.
        frameView_ = SDL_CreateRGBSurfaceWithFormatFrom(frame_->data(), w, h, 32,
                                                        frame_->strideBytes(), format);
        frameViewPixels_ = frame_->data();
        if (!frameView_) return;
        SDL_SetSurfaceBlendMode(frameView_, SDL_BLENDMODE_NONE);
        whole = true;
    }
    const int x0 = static_cast<int>(viewport_.offsetX), y0 = static_cast<int>(viewport_.offsetY);
    if (surface != shownSurface_ || x0 != shownAt_.x || y0 != shownAt_.y ||
        surface->w != shownAt_.w || surface->h != shownAt_.h)
        whole = true;
    if (damage.empty() && !whole) return;
    shownSurface_ = surface;
    shownAt_ = {x0, y0, surface->w, surface->h};
    if (whole) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, BAR_R, BAR_G, BAR_B));
        SDL_Rect to{x0, y0, w, h};
        SDL_BlitSurface(frameView_, nullptr, surface, &to);
        SDL_UpdateWindowSurface(window_);
        return;
    }
    rects_.clear();
    for (const auto& d : damage) {
        SDL_Rect from{d.x, d.y, d.width, d.height};
        SDL_Rect to{x0 + d.x, y0 + d.y, d.width, d.height};
        SDL_BlitSurface(frameView_, &from, surface, &to);  // clips `to` to the surface
        if (to.w > 0 && to.h > 0) rects_.push_back(to);
    }
    if (!rects_.empty())
        SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
}

void DesktopHost::presentWithRenderer(const std::vector<display::PixelRect>& damage, bool whole) {
    const int w = frame_->width(), h = frame_->height();
    if (!texture_ || textureW_ != w || textureH_ != h) {
        if (texture_) SDL_DestroyTexture(texture_);
        // Premultiplied ARGB32 in native order is SDL's ARGB8888; drawn without blending over
        // the bars' colour, so transparent pixels come out dark.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, w, h);
        textureW_ = w;
        textureH_ = h;
        if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        whole = true;
    }
    int dw = 0, dh = 0;
    SDL_GetRendererOutputSize(renderer_, &dw, &dh);
    const SDL_Rect dst{static_cast<int>(viewport_.offsetX), static_cast<int>(viewport_.offsetY), w,
                       h};
    if (dst.x != shownAt_.x || dst.y != shownAt_.y || dw != shownAt_.w || dh != shownAt_.h)
        whole = true;
    if (damage.empty() && !whole) return;
    shownAt_ = {dst.x, dst.y, dw, dh};
    if (texture_) {
        if (whole) {
            SDL_UpdateTexture(texture_, nullptr, frame_->data(), frame_->strideBytes());
        } else {
            const uint32_t* pixels = std::as_const(*frame_).data();
            for (const auto& d : damage) {
                const SDL_Rect r{d.x, d.y, d.width, d.height};
                SDL_UpdateTexture(texture_, &r, pixels + static_cast<size_t>(d.y) * w + d.x,
                                  frame_->strideBytes());
            }
        }
    }
    SDL_SetRenderDrawColor(renderer_, BAR_R, BAR_G, BAR_B, 0xFF);
    SDL_RenderClear(renderer_);
    if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

long DesktopHost::run(long maxFrames) {
    open();
    quit_ = false;
    // The platform sends no activate when the app first comes up, so the loop raises it once
    // after start-up; a focus event that follows changes nothing.
    setActive(true);
    double deadline = nowMs();
    long frames = 0;
    while (!quit_ && (maxFrames <= 0 || frames < maxFrames)) {
        if (frameHook_) frameHook_(frames);
        times_ = {};
        times_.frame = frames;
        times_.startMs = nowMs();
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        if (quitSignal) quit_ = true;
        if (quit_) break;
        if (auto f = focus_.lock(); f && !f->onStage()) dropFocus();
        pollServices();
        stage_->step();
        times_.stepMs = nowMs() - times_.startMs;
        present();
        if (frameObserver_) frameObserver_(times_);
        ++frames;

        // Sleep to the next frame's deadline; after a long stall start the rhythm afresh rather
        // than rushing frames to catch up.
        deadline += stage_->frameIntervalMs();
        const double now = nowMs();
        if (deadline < now - stage_->frameIntervalMs()) deadline = now;
        double wait = deadline - now;
        // Heap let go of lately goes back to the system in time the frame has to spare.
        if (giveBackFreedMemory(now, wait)) wait = deadline - nowMs();
        if (wait > 0) SDL_Delay(static_cast<Uint32>(wait));
        if (quitSignal) quit_ = true;
    }
    if (quit_) {
        // The same way out as going to the background, so quitting keeps what was played.
        if (active_)
            setActive(false);
        else
            stage_->deactivate();
        // The signal has ended this run; one that comes during the save above changes nothing.
        quitSignal = 0;
    }
    return frames;
}

}  // namespace platform
