// The runtime's own cost per frame, without rendering, and its memory over a long run in
// which screens are built and thrown away.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "display/MovieClip.h"
#include "display/Shape.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/Timer.h"
#include "headless/FakeClock.h"

using namespace display;

namespace {

// Counts the calls it gets through one handler, whatever the event: buildTree hooks it to
// ENTER_FRAME, and the screen bench hooks it to a timer.
struct Counter : Sprite {
    long ticks = 0;
    void onEnterFrame(Event&) { ++ticks; }
};

// The part spans frames 1 to 40 of 60, so a looping clip spends its last 20 frames without that
// child, and the frame cost covers both states.
std::shared_ptr<const TimelineDescription> clipTimeline() {
    auto d = std::make_shared<TimelineDescription>();
    d->totalFrames = 60;
    d->labels = {{"idle", 1}, {"anim1", 30}};
    TimelineChild part;
    part.name = "part";
    part.firstFrame = 1;
    part.lastFrame = 40;
    part.factory = [] {
        auto s = std::make_shared<Shape>();
        s->graphics().drawRect(0, 0, 10, 10);
        return s;
    };
    part.keyframes = {{.frame = 1, .x = 0}, {.frame = 40, .x = 100, .rotation = 90}};
    d->children.push_back(part);
    return d;
}

// 2,000 objects: 200 playing clips with frame scripts, 500 enter-frame listeners, the rest
// sprites and shapes in nested holders.
std::shared_ptr<Sprite> buildTree(long& scriptRuns, int objects = 2000, int clips = 200,
                                  int listeners = 500) {
    // Built on the first call and shared by each clip of each later tree, so nothing may change it
    // once clips play from it.
    static const auto timeline = clipTimeline();
    auto root = std::make_shared<Sprite>();
    root->setName("root");
    // The count starts at 1 for the root. That also makes the first pass create a holder (1 % 20
    // == 1), which has to exist before the addChild at the bottom of the loop.
    int made = 1, madeClips = 0, madeListeners = 0;
    std::shared_ptr<Sprite> holder;
    while (made < objects) {
        if (made % 20 == 1) {
            holder = root->addChild(std::make_shared<Sprite>());
            ++made;
            continue;
        }
        std::shared_ptr<DisplayObject> o;
        if (madeClips < clips && made % 10 == 0) {
            auto c = std::make_shared<MovieClip>(timeline);
            for (int f : {1, 15, 30, 45, 60}) c->addFrameScript(f, [&scriptRuns] { ++scriptRuns; });
            // The script is stored in the clip itself, so it takes a raw pointer: a shared_ptr
            // here would make the clip own itself and never be freed, which would show as growth
            // in the memory bench. The scripts also hold scriptRuns by reference, so the caller's
            // counter must outlive the tree.
            c->addFrameScript(60, [&scriptRuns, raw = c.get()] {
                ++scriptRuns;
                raw->gotoAndPlay("idle");
            });
            o = c;
            ++madeClips;
            made += 2;  // with its timeline child
        } else if (madeListeners < listeners) {
            auto s = std::make_shared<Counter>();
            s->addEventListener(Event::ENTER_FRAME, s, &Counter::onEnterFrame);
            o = s;
            ++madeListeners;
            ++made;
        } else {
            auto s = std::make_shared<Shape>();
            s->graphics().drawRect(0, 0, 5, 5);
            o = s;
            ++made;
        }
        // The count has already grown for this object, so names are unique within a tree: the
        // first child made at 2 is called o3.
        std::string name("o");
        name.append(std::to_string(made));
        o->setName(name);
        holder->addChild(o);
    }
    return root;
}

void BM_StepTree(benchmark::State& state) {
    auto clock = headless::FakeClock::install();
    auto stage = std::make_shared<Stage>();
    long scriptRuns = 0;
    stage->addChild(buildTree(scriptRuns));
    auto heartbeat = std::make_shared<Timer>(1000);
    heartbeat->start();
    // Used by both the inner loop and the per_frame divisor, which must agree. If one iteration
    // takes 50 ms, the rate is 1000 / 0.05 = 20,000 frames a second, inverted to 0.00005 s, or 50
    // us a frame.
    constexpr int FRAMES = 1000;
    for (auto _ : state) {
        for (int i = 0; i < FRAMES; ++i) {
            clock->advance(1000.0 / 30);
            stage->step();
        }
    }
    benchmark::DoNotOptimize(scriptRuns);
    // Seconds per frame; shown in microseconds by the reporter's unit prefix.
    state.counters["per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * FRAMES,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    setClock(nullptr);
}
BENCHMARK(BM_StepTree)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

long statusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    // The colon makes the whole key match, not just a prefix of a longer one. What follows is
    // padding, a number and a unit; stol skips the first and stops at the last.
    const std::string k = std::string(key) + ":";
    while (std::getline(in, line))
        if (line.rfind(k, 0) == 0) return std::stol(line.substr(k.size()));
    // Reached when the file or the key is missing; the counters then show -1.
    return -1;
}

// Screens of 200 objects (clips, listeners, a timer each) built and removed over 100,000
// frames; resident memory should stay where it was after the first screens.
void BM_ScreensBuiltAndRemoved(benchmark::State& state) {
    auto clock = headless::FakeClock::install();
    auto stage = std::make_shared<Stage>();
    long scriptRuns = 0;
    struct Screen {
        std::shared_ptr<Sprite> root;
        std::shared_ptr<Timer> timer;
    };
    Screen current;
    const auto swapScreen = [&] {
        // The stage holds its own reference, so the old root must leave it before the handle below
        // is overwritten.
        if (current.root) stage->removeChild(current.root);
        current.root = buildTree(scriptRuns, 200, 20, 50);
        // The previous timer is let go while still running, with no stop() first, so the run
        // covers that release too.
        current.timer = std::make_shared<Timer>(100);
        auto target = std::make_shared<Counter>();  // the owner of the timer's listener
        current.root->addChild(target);
        current.timer->addEventListener(TimerEvent::TIMER, target, &Counter::onEnterFrame);
        current.timer->start();
        stage->addChild(current.root);
    };
    const auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            // A screen lasts ten frames, about 333 ms of fake time or three periods of its timer.
            // The long run therefore builds 10,000 screens.
            if (i % 10 == 0) swapScreen();
            clock->advance(1000.0 / 30);
            stage->step();
        }
    };
    for (auto _ : state) {
        run(2000);  // warm up: the allocator reaches its working size
        // VmHWM is the process's peak and includes whatever ran earlier, so it can only show a new
        // high; VmRSS shows growth. One screen is alive at both readings.
        const long rssBefore = statusKb("VmRSS"), hwmBefore = statusKb("VmHWM");
        run(100000);
        state.counters["rss_before_kb"] = static_cast<double>(rssBefore);
        state.counters["rss_after_kb"] = static_cast<double>(statusKb("VmRSS"));
        state.counters["hwm_before_kb"] = static_cast<double>(hwmBefore);
        state.counters["hwm_after_kb"] = static_cast<double>(statusKb("VmHWM"));
    }
    benchmark::DoNotOptimize(scriptRuns);
    setClock(nullptr);
}
// One iteration is already 102,000 frames, and a further one would overwrite the counters.
BENCHMARK(BM_ScreensBuiltAndRemoved)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
