// Launch to the first frame: the game started afresh in a child process (as src/main.cpp starts
// it, with the dummy video driver when there is no display), timed from just before the process
// is made to the end of its first frame, with the dummy audio driver and with the system's own.
// Prints the median of repeated launches and where the time goes.
#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <future>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "AllGameText.h"
#include "KezMain.h"
#include "display/Fonts.h"
#include "platform/Assets.h"
#include "platform/Services.h"
#include "platform/desktop/DesktopHost.h"
#include "platform/desktop/DesktopServices.h"
#include "reuse/GameSymbols.h"
#include "headless/TempPrefDir.h"

extern char** environ;

namespace {

double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// The child: main's start-up, then one frame. Prints the phases' ends, from the spawn.
int child(double t0) {
    headless::TempPrefDir prefs;  // a first launch, in a folder of its own
    std::vector<double> marks;
    const auto mark = [&] { marks.push_back(nowMs() - t0); };
    mark();  // the process is running
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_EVENTS) != 0) return 1;
    // As main does it: the game's data loads while the window opens.
    double dataDone = 0;
    auto data = std::async(std::launch::async, [&] {
        display::registerFonts(platform::assetPath("fonts"));
        AllGameText::ensureLoaded();
        GameSymbols::library();
        dataDone = nowMs() - t0;
    });
    platform::installDesktopServices();
    {
        platform::DesktopHost host;
        host.open();
        mark();
        data.get();
        mark();
        marks.push_back(dataDone);
        host.stage()->addChild(std::make_shared<KezMain>());
        mark();
        // No pause after the frame: its end is what is timed.
        host.stage()->setFrameRate(1000);
        host.run(1);
        mark();
        host.stage()->removeChildren();
    }
    platform::resetServices();
    SDL_Quit();
    for (double m : marks) std::printf("%.2f ", m);
    std::printf("\n");
    return 0;
}

std::vector<double> launch(const char* self, bool dummyAudio) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("SDL_AUDIODRIVER=", 0) == 0 || v.rfind("MIV_LAUNCH_T0=", 0) == 0) continue;
        env.push_back(v);
    }
    if (dummyAudio) env.push_back("SDL_AUDIODRIVER=dummy");
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        env.push_back("SDL_VIDEODRIVER=dummy");
    char t0[64];
    std::snprintf(t0, sizeof t0, "MIV_LAUNCH_T0=%.4f", nowMs());
    env.push_back(t0);
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    char arg0[] = "bench_launch";
    char* argv[] = {arg0, nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, self, &fa, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    std::string out;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    if (rc != 0) return {};
    int status = 0;
    waitpid(pid, &status, 0);
    std::vector<double> marks;
    for (const char* p = out.c_str(); *p;) {
        char* end = nullptr;
        const double v = std::strtod(p, &end);
        if (end == p) break;
        marks.push_back(v);
        p = end;
    }
    return marks;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* t0 = std::getenv("MIV_LAUNCH_T0")) return child(std::strtod(t0, nullptr));
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    const char* names[] = {"process",       "window", "data waited",
                           "(data loaded)", "root",   "first frame"};
    constexpr size_t PHASES = std::size(names);
    for (bool dummy : {true, false}) {
        std::vector<std::vector<double>> all;
        for (int i = 0; i < runs; ++i) {
            auto m = launch("/proc/self/exe", dummy);
            if (m.size() == PHASES) all.push_back(m);
        }
        if (all.empty()) {
            std::printf("launch failed\n");
            return 1;
        }
        std::printf("%s audio, median of %zu launches, ms from spawn:\n",
                    dummy ? "dummy" : "system", all.size());
        double before = 0;
        for (size_t k = 0; k < PHASES; ++k) {
            std::vector<double> at;
            for (auto& m : all) at.push_back(m[k]);
            std::printf("  %-14s ends at %7.1f\n", names[k], median(at));
            before = median(at);
        }
        std::printf("  launch to first frame: %.1f ms (at most 150)\n", before);
    }
    return 0;
}
