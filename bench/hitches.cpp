// The frames a player notices: the real game in the window's own loop (a fresh process each
// run, headless on SDL's dummy video and, where there is a display, in a real window), driven
// through the moments that used to stall it: launch of a new and of a returning player, the
// intro's hand-off, a resize to 1080 x 1920 and back, the first opening of every menu, the
// gallery with 0, 10 and 50 snapshots, and a capture. For each moment: its longest frame (from
// one frame's start to the next, as the player sees it), the p99 of the frames around it and
// where the costliest one went (step, draw, present). The returning player's saved game is the
// game-screen fixture's.
//
// bench_hitches [runs] [FILTER] [--short]   (FILTER: only the cases whose label has it, such as
// "window 1080"; --short: one headless run of a few moments, for CI;
// BENCH_DEBUG=1 says why a tap could not be made; HITCH_IDLE=seconds ends each session with
// that long on the idle screen and prints its resident memory then)
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AllGameText.h"
#include "GameScreen.h"
#include "KezMain.h"
#include "LivingPet.h"
#include "Spawn.h"
#include "controllers/Kezmind.h"
#include "display/BitmapData.h"
#include "display/Fonts.h"
#include "headless/StageHarness.h"
#include "headless/TempPrefDir.h"
#include "platform/Assets.h"
#include "platform/JpegEncoder.h"
#include "platform/MemoryUse.h"
#include "platform/PreferencePaths.h"
#include "platform/PrivateStorage.h"
#include "platform/Services.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/DesktopServices.h"
#include "reuse/GameSymbols.h"

namespace fs = std::filesystem;

namespace {

using benchspawn::monoMs;

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t at = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size()))) - 1;
    return v[std::min(at, v.size() - 1)];
}

double median(std::vector<double> v) {
    return percentile(std::move(v), 0.5);
}

// ---- The child: one session of the game ------------------------------------------------

struct Moment {
    std::string name;
    long begin = 0, end = 0;  // frames [begin, end)
};

// A step of the session's script: started at a frame, then given frames to run.
struct Action {
    std::string name;             // the moment it makes; empty for a step that times nothing
    std::function<bool()> start;  // false: not possible yet (tried again, then reported)
    std::function<bool()> done;   // polled each frame after the start; null: after `frames`
    int frames = 60;              // frames to run (at most, with `done`)
    int before = 5;               // frames before the start that belong to the moment
};

class Session {
public:
    Session(platform::DesktopHost& host, std::shared_ptr<KezMain> root, bool returning, int width,
            int height, bool quick, const std::string& snapshot)
        : host_(host), root_(std::move(root)), quick_(quick), snapshot_(snapshot) {
        const int otherW = width == 480 ? 1080 : 480, otherH = width == 480 ? 1920 : 800;
        const int settle = quick ? 10 : 45;
        // A moment's frames: at least 100 in a full run, so that its p99 is not just its
        // longest frame (one hitch in a moment shows in the longest, a stutter in the p99).
        const int span = quick ? 15 : 95;
        add({"launch", [] { return true; }, nullptr, quick ? 20 : 60, 0});
        add({"intro hand-off", [] { return true; },
             [this] { return root_->gameScreen != nullptr || root_->menuScreen != nullptr; }, 400,
             10});
        returning_ = returning;
        if (!returning) {
            add({"", [] { return true; }, nullptr, settle});
            return;
        }
        add({"", [] { return true; }, nullptr, quick ? 30 : 90});  // the screen's fade in
        add({"resize to " + std::to_string(otherW) + "x" + std::to_string(otherH),
             [this, otherW, otherH] { return resize(otherW, otherH); }, nullptr, span});
        add({"resize back", [this, width, height] { return resize(width, height); }, nullptr,
             span});
        // The charger comes last: the pet then sits for its charge, and the game takes no taps
        // until it is done.
        std::vector<std::string> menus = {"storeBTN",  "workshopBTN",     "arcadeBTN",
                                          "toyBoxBTN", "settingsMenuBTN", "gameMenuBTN",
                                          "walletBTN"};
        if (quick) menus = {"storeBTN"};
        const auto openMenu = [&](const std::string& m) {
            // Tried until the last menu has gone and the button takes taps again.
            add({"menu " + m.substr(0, m.size() - 3),
                 [this, m] { return tapOn("gameScreen.holderBTNs." + m); }, nullptr,
                 quick ? 20 : 150});
            add({"", [this] { return closeMenus(); }, nullptr, settle});
        };
        for (const auto& m : menus) openMenu(m);
        for (int count : quick ? std::vector<int>{10} : std::vector<int>{0, 10, 50}) {
            add({"", [this, count] { return snapshots(count); }, nullptr, 1});
            add({"", [this] { return tapOn("gameScreen.holderBTNs.gameMenuBTN"); }, nullptr,
                 settle * 2});
            add({"gallery " + std::to_string(count),
                 [this] { return tapOn("holderTopMenus..buttons.galleryMenu"); }, nullptr,
                 span});
            add({"", [this] { return closeMenus(); }, nullptr, settle});
        }
        if (!quick) {
            add({"capture", [this] { return tapOn("gameScreen.holderBTNs.cameraBTN"); },
                 [] { return !KezMain::takingPic; }, 300});
            // The capture's frames after the file is written are its own, not the charger's.
            add({"", [] { return true; }, nullptr, span});
            openMenu("chargerBTN");
        }
        add({"", [] { return true; }, nullptr, settle});
        // HITCH_IDLE=seconds: the session ends with that long on the idle game screen, after
        // which the child tells its resident memory (for the window's memory after play).
        if (const char* idle = std::getenv("HITCH_IDLE"))
            add({"", [] { return true; }, nullptr, std::max(1, std::atoi(idle)) * 30});
    }

    // The frame hook: runs the script, and ends the run after it.
    void frame(long f) {
        keepAlive();
        // The short run plays frames as fast as they come: the intro's frames pass sooner.
        if (quick_) host_.stage()->setFrameRate(240);
        while (at_ < actions_.size()) {
            Action& a = actions_[at_];
            if (!started_) {
                // A step that cannot be done yet (a button still coming in) is tried again each
                // frame for as long as it would have run.
                if (tries_ == 0) firstTry_ = f;
                ++tries_;
                if (!a.start()) {
                    if (f - firstTry_ < a.frames) return;
                    std::printf("! %s: could not be done\n", a.name.c_str());
                    failed_ = true;
                    next();
                    continue;
                }
                started_ = true;
                startFrame_ = f;
                if (!a.name.empty())
                    moments_.push_back({a.name, std::max(0L, f - a.before), f + a.frames});
                return;
            }
            const bool over = (a.done && a.done()) || f - startFrame_ >= a.frames;
            if (!over) return;
            if (!a.name.empty()) {
                // A moment that waited for something ends its window that many frames on.
                Moment& m = moments_.back();
                if (a.done) m.end = f + (quick_ ? 10 : 90);
                if (m.name == "intro hand-off") {
                    // The intro's frames up to the hand-off are a moment of their own: the art
                    // prepared for the game screen is made while they play.
                    const long from = m.begin, to = std::max(from, f - a.before);
                    m.begin = to;
                    moments_.insert(moments_.end() - 1, Moment{"intro", from, to});
                }
            }
            next();
        }
        if (f >= lastEnd()) host_.quit();
    }

    const std::vector<Moment>& moments() const { return moments_; }
    bool failed() const { return failed_; }

private:
    void add(Action a) { actions_.push_back(std::move(a)); }
    void next() {
        ++at_;
        started_ = false;
        tries_ = 0;
    }
    long lastEnd() const {
        long e = 0;
        for (const auto& m : moments_) e = std::max(e, m.end);
        return at_ < actions_.size() ? e + 1000000 : e;
    }
    void keepAlive() {
        if (!returning_) return;
        Kezmind::hasCharge = true;
        if (Kezmind::currentCharge < 50000) Kezmind::currentCharge = 50000;
    }

    bool resize(int w, int h) {
        SDL_SetWindowSize(host_.window(), w, h);
        return true;
    }

    // A tap where the player sees the object, found by the stage's own hit test, sent as the
    // window's mouse events.
    bool tapOn(const std::string& path) {
        auto target = headless::StageHarness::find(host_.stage(), path);
        if (!target && std::getenv("BENCH_DEBUG"))
            std::fprintf(stderr, "%s not found\n", path.c_str());
        return tapOn(target, path);
    }
    bool tapOn(const std::shared_ptr<display::DisplayObject>& target, const std::string& path) {
        auto stage = host_.stage();
        if (!target || !target->onStage()) return false;
        const auto b = target->stageBounds();
        if (!b) return false;
        const double x = b->x + b->width / 2, y = b->y + b->height / 2;
        auto hit = stage->objectUnderPoint(x, y);
        auto* c = target->asContainer();
        if (hit != target && !(c && c->contains(hit))) {
            if (std::getenv("BENCH_DEBUG"))
                std::fprintf(stderr, "%s covered by %s\n", path.c_str(),
                             headless::StageHarness::pathOf(*hit).c_str());
            return false;
        }
        const auto& v = host_.viewport();
        int ww = 0, wh = 0;
        SDL_GetWindowSize(host_.window(), &ww, &wh);
        const SDL_Surface* s = SDL_GetWindowSurface(host_.window());
        const double ratio = s && ww > 0 ? static_cast<double>(s->w) / ww : 1;
        const int wx = static_cast<int>((v.offsetX + x * v.scale) / ratio);
        const int wy = static_cast<int>((v.offsetY + y * v.scale) / ratio);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = wx;
            e.button.y = wy;
            SDL_PushEvent(&e);
        }
        return true;
    }

    // Closes the open menu as the player does, with its CLOSE; a menu without one is taken
    // away by the game screen.
    bool closeMenus() {
        auto gs = root_->gameScreen;
        if (!gs) return false;
        for (const auto& holder : {gs->holderTopMenus(), gs->holderIGM()}) {
            if (!holder || holder->numChildren() == 0) continue;
            if (tapOn(headless::StageHarness::find(holder, "closeBtn"), "closeBtn")) return true;
        }
        gs->cleanIGMHolder();
        gs->cleanHolderTopMenus();
        return true;
    }

    // The gallery's folder holds exactly `count` snapshots, none of them shown before.
    bool snapshots(int count) {
        const fs::path dir = platform::preferenceDir() / platform::PrivateStorage::CAPTURE_FOLDER;
        std::error_code ec;
        fs::remove_all(dir, ec);
        fs::create_directories(dir, ec);
        for (int i = 0; i < count && !ec; ++i)
            fs::copy_file(snapshot_, dir / platform::PrivateStorage::captureFileName(++shot_), ec);
        if (ec) std::fprintf(stderr, "snapshots in %s: %s\n", dir.c_str(), ec.message().c_str());
        return !ec;
    }

    platform::DesktopHost& host_;
    std::shared_ptr<KezMain> root_;
    bool quick_;
    bool returning_ = false;
    std::string snapshot_;
    int shot_ = 100;
    std::vector<Action> actions_;
    size_t at_ = 0;
    bool started_ = false;
    int tries_ = 0;
    long firstTry_ = 0, startFrame_ = 0;
    std::vector<Moment> moments_;
    bool failed_ = false;
};

// Prints a line per moment: name, longest frame, p99, then the costliest frame's
// cost, step, draw and present (ms); the launch also gives the spawn to its first frame's end.
int child(double t0) {
    const bool returning = std::getenv("HITCH_RETURNING") != nullptr;
    const bool quick = std::getenv("HITCH_SHORT") != nullptr;
    const int width = std::atoi(std::getenv("HITCH_WIDTH"));
    const int height = width == 480 ? 800 : 1920;
    platform::DesktopHost::catchQuitSignals();
    if (const char* dir = std::getenv("MIV_PREF_DIR"); dir && *dir) platform::setPreferenceDir(dir);
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_EVENTS) != 0) return 1;
    // As main starts the game.
    auto data = std::async(std::launch::async, [] {
        display::registerFonts(platform::assetPath("fonts"));
        AllGameText::ensureLoaded();
        GameSymbols::library();
    });
    platform::installDesktopServices();
    std::vector<platform::FrameTimes> times;
    times.reserve(8192);
    bool failed = false;
    std::vector<Moment> moments;
    double firstFrameEnd = 0;
    {
        platform::DesktopHost host;
        host.open();
        if (width != 480) SDL_SetWindowSize(host.window(), width, height);
        KezMain::requestExit = [&host] { host.quit(); };
        data.get();
        auto root = std::make_shared<KezMain>();
        host.stage()->addChild(root);
        Session session(host, root, returning, width, height, quick, std::getenv("HITCH_SNAPSHOT"));
        host.setFrameObserver([&](const platform::FrameTimes& t) {
            times.push_back(t);
            if (t.frame == 0) firstFrameEnd = monoMs() - t0;
        });
        host.setFrameHook([&](long f) { session.frame(f); });
        host.run();
        if (std::getenv("HITCH_IDLE"))
            std::fprintf(stderr, "resident after the session: %.1f MB\n",
                         static_cast<double>(platform::memoryInUseBytes()) / 1048576.0);
        KezMain::requestExit = nullptr;
        host.stage()->removeChildren();
        moments = session.moments();
        failed = session.failed();
    }
    platform::resetServices();
    SDL_Quit();
    for (const auto& m : moments) {
        std::vector<double> frames;
        const platform::FrameTimes* worst = nullptr;
        double longest = 0;
        for (long i = m.begin; i < m.end && i + 1 < static_cast<long>(times.size()); ++i) {
            const double interval = times[i + 1].startMs - times[i].startMs;
            frames.push_back(interval);
            longest = std::max(longest, interval);
            const auto cost = [](const platform::FrameTimes& t) {
                return t.stepMs + t.drawMs + t.presentMs;
            };
            if (!worst || cost(times[i]) > cost(*worst)) worst = &times[i];
        }
        if (!worst) continue;
        std::printf("%s\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f\t%.2f", m.name.c_str(), longest,
                    percentile(frames, 0.99), worst->stepMs + worst->drawMs + worst->presentMs,
                    worst->stepMs, worst->drawMs, worst->presentMs);
        if (m.name == "launch") std::printf("\t%.2f", firstFrameEnd);
        std::printf("\n");
    }
    return failed ? 2 : 0;
}

// ---- The parent ----------------------------------------------------------------------------

struct Result {
    std::vector<double> longest, p99, cost, step, draw, present, firstFrame;
};

}  // namespace

int main(int argc, char** argv) {
    if (const char* t0 = std::getenv("HITCH_T0")) return child(std::strtod(t0, nullptr));
    int runs = 5;
    bool quick = false;
    std::string only;  // runs only the cases whose label has this in it
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--short") == 0)
            quick = true;
        else if (argv[i][0] && std::strspn(argv[i], "0123456789") == std::strlen(argv[i]) &&
                 std::atoi(argv[i]) > 0)
            runs = std::atoi(argv[i]);  // a filter such as "1080x1920" is not a count
        else
            only = argv[i];
    }
    if (quick) runs = 1;
    const fs::path work = fs::temp_directory_path() / ("bench_hitches." + std::to_string(getpid()));
    fs::create_directories(work);
    const fs::path saved = work / "saved", snapshot = work / "snapshot.jpg";
    benchpet::saveReturningGame(saved);
    benchpet::writeSnapshot(snapshot);

    struct Case {
        std::string label;
        std::string driver;
        bool returning;
        int width;
    };
    std::vector<Case> cases;
    std::vector<std::string> drivers = {"dummy"};
    // A real window on the display given, else on an Xvfb of our own where there is one.
    std::string display;
    std::unique_ptr<benchspawn::OwnXvfb> xvfb;
    if (!quick) {
        if (const char* d = std::getenv("DISPLAY"); d && *d) {
            display = d;
        } else {
            xvfb = std::make_unique<benchspawn::OwnXvfb>();
            display = xvfb->display;
        }
        if (!display.empty()) drivers.push_back("x11");
    }
    for (const auto& d : drivers) {
        const std::string where = d == "dummy" ? "headless" : "window";
        cases.push_back({where + " 480x800 new player", d, false, 480});
        cases.push_back({where + " 480x800 returning", d, true, 480});
        if (!quick) cases.push_back({where + " 1080x1920 returning", d, true, 1080});
    }
    std::erase_if(cases, [&](const Case& c) { return c.label.find(only) == std::string::npos; });
    // label -> moment -> figures; moments kept in the order first seen.
    std::map<std::string, std::map<std::string, Result>> results;
    std::map<std::string, std::vector<std::string>> order;
    bool ok = true;
    // The cases interleaved, run after run, so the machine's load falls on all alike.
    for (int r = 0; r < runs; ++r) {
        for (const auto& c : cases) {
            const fs::path prefs = work / ("prefs" + std::to_string(r));
            fs::remove_all(prefs);
            if (c.returning)
                fs::copy(saved, prefs, fs::copy_options::recursive);
            else
                fs::create_directories(prefs);
            std::vector<std::string> env = {
                "MIV_PREF_DIR=" + prefs.string(), "SDL_VIDEODRIVER=" + c.driver,
                "HITCH_WIDTH=" + std::to_string(c.width), "HITCH_SNAPSHOT=" + snapshot.string()};
            if (c.driver == "x11") env.push_back("DISPLAY=" + display);
            if (c.returning) env.push_back("HITCH_RETURNING=1");
            if (quick) env.push_back("HITCH_SHORT=1");
            if (const char* idle = std::getenv("HITCH_IDLE"))
                env.push_back(std::string("HITCH_IDLE=") + idle);
            if (!std::getenv("SDL_AUDIODRIVER")) env.push_back("SDL_AUDIODRIVER=dummy");
            char t0[64];
            std::snprintf(t0, sizeof t0, "HITCH_T0=%.4f", monoMs());
            env.push_back(t0);
            int status = 0;
            const std::string out = benchspawn::runChild(
                "/proc/self/exe", {"bench_hitches"},
                {"HITCH_", "MIV_PREF_DIR=", "SDL_VIDEODRIVER=", "DISPLAY="}, env, status);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                std::printf("%s: run %d failed (status %d)\n%s", c.label.c_str(), r + 1, status,
                            out.c_str());
                ok = false;
            }
            std::istringstream lines(out);
            for (std::string line; std::getline(lines, line);) {
                if (line.empty() || line[0] == '!') continue;
                std::istringstream f(line);
                std::string name;
                std::getline(f, name, '\t');
                double v[7] = {};
                int n = 0;
                while (n < 7 && f >> v[n]) ++n;
                if (n < 6) continue;
                auto& res = results[c.label][name];
                if (res.longest.empty()) order[c.label].push_back(name);
                res.longest.push_back(v[0]);
                res.p99.push_back(v[1]);
                res.cost.push_back(v[2]);
                res.step.push_back(v[3]);
                res.draw.push_back(v[4]);
                res.present.push_back(v[5]);
                if (n == 7) res.firstFrame.push_back(v[6]);
            }
        }
    }
    fs::remove_all(work);
    std::printf(
        "frames around each moment, medians of %d run%s, ms (longest: one frame's start to "
        "the next; costliest frame: step + draw + present)\n",
        runs, runs > 1 ? "s" : "");
    for (const auto& c : cases) {
        std::printf("%s:\n", c.label.c_str());
        std::printf("  %-24s %8s %8s   %8s = %6s + %6s + %6s\n", "moment", "longest", "p99",
                    "costliest", "step", "draw", "present");
        for (const auto& name : order[c.label]) {
            const auto& res = results[c.label][name];
            std::printf("  %-24s %8.1f %8.1f   %8.1f = %6.1f + %6.1f + %6.1f", name.c_str(),
                        median(res.longest), median(res.p99), median(res.cost), median(res.step),
                        median(res.draw), median(res.present));
            if (!res.firstFrame.empty())
                std::printf("   spawn to first frame %.1f", median(res.firstFrame));
            std::printf("\n");
        }
    }
    return ok ? 0 : 1;
}
