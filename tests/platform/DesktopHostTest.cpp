#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <stdlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "MessageBox.h"
#include "display/Event.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/FrameLog.h"

namespace {

using platform::Viewport;

TEST(DesktopHostViewport, FitsTheStageWholeAndCentredWithBars) {
    struct Case {
        int w, h;
        double scale, offsetX, offsetY;
    };
    const Case cases[] = {
        {480, 800, 1, 0, 0},    {960, 1600, 2, 0, 0},  {1000, 800, 1, 260, 0},
        {480, 1000, 1, 0, 100}, {240, 400, 0.5, 0, 0}, {0, 0, 1, 0, 0},
    };
    for (const auto& c : cases) {
        const Viewport v = Viewport::fit(c.w, c.h);
        EXPECT_DOUBLE_EQ(v.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(v.offsetX, c.offsetX) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(v.offsetY, c.offsetY) << c.w << "x" << c.h;
    }
    const Viewport wide = Viewport::fit(1000, 800);
    const auto p = wide.toDesign(260 + 387, 565);
    EXPECT_DOUBLE_EQ(p.x, 387);
    EXPECT_DOUBLE_EQ(p.y, 565);
    const auto hi = Viewport::fit(960, 1600).toDesign(774, 1130);  // a HiDPI drawable
    EXPECT_DOUBLE_EQ(hi.x, 387);
    EXPECT_DOUBLE_EQ(hi.y, 565);
}

struct AppEvents : display::Sprite {
    int activates = 0, deactivates = 0;
    void onActivate(display::Event&) { ++activates; }
    void onDeactivate(display::Event&) { ++deactivates; }
};

void pushButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void pushWindow(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

// The game loop with SDL's dummy drivers: taps, typing, focus changes and the frame pace.
TEST(DesktopHost, RunsPacedFramesWithTapsTypingAndAppEvents) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    platform::DesktopHost host;
    host.open();
    auto app = host.stage()->addChild(std::make_shared<AppEvents>());
    app->addEventListener(display::Event::ACTIVATE, app, &AppEvents::onActivate);
    app->addEventListener(display::Event::DEACTIVATE, app, &AppEvents::onDeactivate);
    auto name = app->addChild(std::make_shared<display::TextField>());
    name->setType(display::TextFieldType::Input);
    name->setMaxChars(16);
    name->setFieldSize(200, 30);
    name->setY(700);
    auto box = host.stage()->addChild(std::make_shared<MessageBox>("Hello"));

    host.setFrameHook([&](long frame) {
        switch (frame) {
            case 20:
                pushButton(SDL_MOUSEBUTTONDOWN, 387, 565);  // OKAY
                break;
            case 21:
                pushButton(SDL_MOUSEBUTTONUP, 387, 565);
                break;
            case 30:
                pushButton(SDL_MOUSEBUTTONDOWN, 50, 710);  // the input field
                pushButton(SDL_MOUSEBUTTONUP, 50, 710);
                break;
            case 32: {
                SDL_Event e{};
                e.type = SDL_TEXTINPUT;
                SDL_strlcpy(e.text.text, "Bo", sizeof(e.text.text));
                SDL_PushEvent(&e);
                break;
            }
            case 40:
                pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
                pushWindow(SDL_WINDOWEVENT_MINIMIZED);  // still one deactivate
                break;
            case 50:
                pushWindow(SDL_WINDOWEVENT_RESTORED);
                pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
                break;
            default:
                break;
        }
    });

    const auto wall0 = std::chrono::steady_clock::now();
    const std::clock_t cpu0 = std::clock();
    const long frames = host.run(90);
    const double cpu = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();

    EXPECT_EQ(frames, 90);
    EXPECT_EQ(host.stage()->frameCount(), 90u);
    EXPECT_FALSE(box->parent());  // OKAY was tapped through the window
    EXPECT_EQ(name->text(), "Bo");
    EXPECT_EQ(host.focusedField(), name);
    EXPECT_EQ(app->activates, 2);  // one after start-up, one on the return
    EXPECT_EQ(app->deactivates, 1);
    EXPECT_TRUE(host.active());
    // 30 frames a second, slept rather than spun.
    EXPECT_GT(wall, 89.0 / 30 * 0.95);
    EXPECT_LT(wall, 89.0 / 30 * 1.5);
    EXPECT_LT(cpu, wall * 0.5) << "cpu " << cpu << " s of " << wall << " s";
}

// Closing the window (SDL's quit event) and a quit signal end the loop with the app's
// deactivate, which is what saves; one more when the app was already in the background.
TEST(DesktopHost, QuittingEndsWithTheDeactivateThatSaves) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    platform::DesktopHost::catchQuitSignals();
    const struct {
        const char* what;
        bool awayFirst;
        int signal;  // 0: the quit event
        int deactivates;
    } cases[] = {
        {"quit event", false, 0, 1},
        {"quit event while away", true, 0, 2},
        {"SIGTERM", false, SIGTERM, 1},
        {"SIGHUP twice while away", true, SIGHUP, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::DesktopHost host;
        host.open();
        auto app = host.stage()->addChild(std::make_shared<AppEvents>());
        app->addEventListener(display::Event::DEACTIVATE, app, &AppEvents::onDeactivate);
        host.setFrameHook([&](long frame) {
            if (frame == 2 && c.awayFirst) pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
            if (frame != 4) return;
            if (c.signal == 0) {
                SDL_Event e{};
                e.type = SDL_QUIT;
                SDL_PushEvent(&e);
            } else {
                std::raise(c.signal);
                std::raise(c.signal);
            }
        });
        EXPECT_EQ(host.run(60), 4);
        EXPECT_EQ(app->deactivates, c.deactivates);
        EXPECT_FALSE(platform::DesktopHost::quitSignalled());
    }
}

// What the window shows: the stage drawn at the window's scale, centred between bars, and after
// a change only the changed part sent again, matching the frame pixel for pixel.
TEST(DesktopHost, TheWindowShowsEachFrameAndOnlyWhatChanged) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    platform::DesktopHost host;
    host.open();
    auto backdrop = host.stage()->addChild(std::make_shared<display::Sprite>());
    backdrop->graphics().beginFill(0x336699);
    backdrop->graphics().drawRect(0, 0, 480, 800);
    auto square = host.stage()->addChild(std::make_shared<display::Sprite>());
    square->graphics().beginFill(0xFFCC00);
    square->graphics().drawRect(0, 0, 40, 40);
    square->setX(100);
    square->setY(100);
    const auto shown = [&](double designX, double designY) {
        SDL_Surface* s = SDL_GetWindowSurface(host.window());
        const auto& v = host.viewport();
        const int px = static_cast<int>(v.offsetX + designX * v.scale);
        const int py = static_cast<int>(v.offsetY + designY * v.scale);
        if (!s || px < 0 || py < 0 || px >= s->w || py >= s->h) return 0xDEADu;
        Uint8 r = 0, g = 0, b = 0;
        const auto* row =
            static_cast<const Uint8*>(s->pixels) + static_cast<ptrdiff_t>(py) * s->pitch;
        SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + px * s->format->BytesPerPixel), s->format,
                   &r, &g, &b);
        return static_cast<unsigned>(r << 16 | g << 8 | b);
    };
    const struct {
        const char* what;
        int w, h;
    } sizes[] = {{"480 x 800", 480, 800}, {"a wide 1300 x 1920 window", 1300, 1920}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.what);
        SDL_SetWindowSize(host.window(), size.w, size.h);
        square->setX(100);
        host.run(2);
        EXPECT_EQ(shown(120, 120), 0xFFCC00u);
        EXPECT_EQ(shown(300, 600), 0x336699u);
        if (host.viewport().offsetX >= 1) {
            EXPECT_EQ(shown(-1, 400), 0x0E141Cu);  // the bar beside the stage
        }
        // A mark far from the change: a frame that sends only what changed leaves it.
        SDL_Surface* s = SDL_GetWindowSurface(host.window());
        const auto& v = host.viewport();
        SDL_Rect mark{static_cast<int>(v.offsetX + 400 * v.scale),
                      static_cast<int>(v.offsetY + 700 * v.scale), 4, 4};
        SDL_FillRect(s, &mark, SDL_MapRGB(s->format, 0xFF, 0x00, 0xFF));
        square->setX(300);
        host.run(1);
        EXPECT_EQ(shown(120, 120), 0x336699u);  // where it was
        EXPECT_EQ(shown(320, 120), 0xFFCC00u);  // where it went
        EXPECT_EQ(shown(400, 700), 0xFF00FFu);
    }
}

// Every frame reports what it cost, and the frame log writes a header and then a line a frame:
// the interval from the last frame's start, the pixels drawn (the whole frame first, none once
// nothing changes).
TEST(DesktopHost, EachFrameReportsItsCostAndTheFrameLogWritesALineAFrame) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const std::string path =
        ::testing::TempDir() + "miv-frames-test-" + std::to_string(getpid()) + ".tsv";
    std::vector<platform::FrameTimes> seen;
    {
        platform::DesktopHost host;
        host.open();
        SDL_SetWindowSize(host.window(), 480, 800);
        auto backdrop = host.stage()->addChild(std::make_shared<display::Sprite>());
        backdrop->graphics().beginFill(0x336699);
        backdrop->graphics().drawRect(0, 0, 480, 800);
        platform::FrameLog log(path);
        ASSERT_TRUE(log.isOpen());
        host.setFrameObserver([&](const platform::FrameTimes& t) {
            seen.push_back(t);
            log.write(t);
        });
        host.stage()->setFrameRate(100);
        host.run(4);
    }
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].drawnPixels, 480L * 800);
    EXPECT_EQ(seen[3].drawnPixels, 0);
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].frame, static_cast<long>(i));
        EXPECT_GE(seen[i].stepMs, 0);
        EXPECT_GE(seen[i].drawMs, 0);
        EXPECT_GE(seen[i].presentMs, 0);
    }
    // Frames are paced at 100 a second: a frame after a slow one may start early to catch up,
    // so it is the span of the run that keeps the rhythm (less a millisecond a frame of sleep
    // rounding).
    EXPECT_GE(seen[3].startMs - seen[0].startMs, 27) << "frames are paced";
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "frame\tstart_ms\tinterval_ms\tstep_ms\tdraw_ms\tpresent_ms\tdrawn_px");
    std::istringstream second(lines[2]);
    long frame = -1, drawn = -1;
    double start = 0, interval = 0, step = 0, draw = 0, present = 0;
    second >> frame >> start >> interval >> step >> draw >> present >> drawn;
    EXPECT_EQ(frame, 1);
    EXPECT_NEAR(interval, seen[1].startMs - seen[0].startMs, 0.01);
    EXPECT_TRUE(lines[1].find("\t0.000\t") != std::string::npos) << "no interval before the first";
    std::remove(path.c_str());
}

}  // namespace
