// Launch to the first frame shown: the real game binary started afresh in a real window (on the
// display given, else on an Xvfb of its own), for a new player and for a returning one with the
// game-screen fixture's saved game. The window is watched from outside, as a player sees it: the
// time from the spawn to the first pixels of the game in it. Prints the median and the range of
// repeated launches, the cases interleaved.
// bench_launch [runs]   (--short: one launch of each, for CI)
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LivingPet.h"
#include "Spawn.h"
// Last: Xlib defines plain names (None, Status) as macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace fs = std::filesystem;
using benchspawn::monoMs;

namespace {

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The first top-level window of at least 100 x 100 that is shown, if any.
Window shownWindow(Display* d) {
    Window root = DefaultRootWindow(d), parent = 0, *kids = nullptr;
    unsigned int n = 0;
    Window found = 0;
    if (!XQueryTree(d, root, &root, &parent, &kids, &n)) return 0;
    for (unsigned int i = 0; i < n && !found; ++i) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(d, kids[i], &a) && a.map_state == IsViewable && a.width >= 100 &&
            a.height >= 100)
            found = kids[i];
    }
    if (kids) XFree(kids);
    return found;
}

// Whether the window shows anything but black: a few points across it.
bool showsPixels(Display* d, Window w) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, w, &a)) return false;
    for (int k = 1; k <= 7; ++k) {
        const int x = a.width * k / 8, y = a.height * ((k * 3) % 8 + 1) / 9;
        XImage* img = XGetImage(d, w, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!img) continue;
        const unsigned long px = XGetPixel(img, 0, 0);
        XDestroyImage(img);
        if ((px & 0xFFFFFF) != 0) return true;
    }
    return false;
}

// Spawn to the first pixels of the game in its window; -1 when none came within 10 s.
double launch(const fs::path& prefs, const std::string& display) {
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return -1;
    const double t0 = monoMs();
    pid_t pid = benchspawn::start(MIV_GAME_BINARY, {"miv"},
                                  {"MIV_PREF_DIR=", "DISPLAY=", "SDL_VIDEODRIVER="},
                                  {"MIV_PREF_DIR=" + prefs.string(), "DISPLAY=" + display});
    double shown = -1;
    while (pid && monoMs() - t0 < 10000) {
        if (Window w = shownWindow(d); w && showsPixels(d, w)) {
            shown = monoMs() - t0;
            break;
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = 0;
            break;
        }
        usleep(250);
    }
    XCloseDisplay(d);
    if (pid > 0) {
        kill(pid, SIGTERM);  // the game saves and quits, as on closing its window
        waitpid(pid, nullptr, 0);
    }
    return shown;
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--short") == 0;
    const int runs = quick ? 1 : argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    std::string display;
    std::unique_ptr<benchspawn::OwnXvfb> xvfb;
    if (const char* d = std::getenv("DISPLAY"); d && *d) {
        display = d;
    } else {
        xvfb = std::make_unique<benchspawn::OwnXvfb>();
        display = xvfb->display;
    }
    if (display.empty()) {
        std::printf("no display and no Xvfb: no window to time\n");
        return 0;
    }
    const fs::path work = fs::temp_directory_path() / ("bench_launch." + std::to_string(getpid()));
    const fs::path saved = work / "saved";
    benchpet::saveReturningGame(saved);
    struct Case {
        const char* name;
        bool returning;
        std::vector<double> ms;
    } cases[] = {{"new player", false, {}}, {"returning player", true, {}}};
    for (int r = 0; r < runs; ++r) {
        for (auto& c : cases) {
            const fs::path prefs = work / "prefs";
            fs::remove_all(prefs);
            if (c.returning)
                fs::copy(saved, prefs, fs::copy_options::recursive);
            else
                fs::create_directories(prefs);
            double v = launch(prefs, display);
            // The short run under a loaded test suite gives a launch that showed nothing one
            // more try before it counts as failed.
            if (v < 0 && quick) v = launch(prefs, display);
            if (v >= 0) c.ms.push_back(v);
        }
    }
    fs::remove_all(work);
    bool ok = true;
    std::printf(
        "real window on %s: spawn to the first pixels shown, %d launch%s each, cases "
        "interleaved:\n",
        display.c_str(), runs, runs > 1 ? "es" : "");
    for (auto& c : cases) {
        if (c.ms.empty()) {
            std::printf("  %-17s failed\n", c.name);
            ok = false;
            continue;
        }
        std::printf("  %-17s median %6.1f ms (%.1f to %.1f)\n", c.name, median(c.ms),
                    *std::min_element(c.ms.begin(), c.ms.end()),
                    *std::max_element(c.ms.begin(), c.ms.end()));
    }
    return ok ? 0 : 1;
}
