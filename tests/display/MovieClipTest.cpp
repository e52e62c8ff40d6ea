/*
 * Checks how MovieClip moves its playhead, runs frame scripts and creates timeline children,
 * mostly by stepping a headless stage one frame at a time. loggingClip makes clips whose scripts
 * write to a shared log, so the order of entries shows the order of work. Within a step, timers
 * come first, then pointer input, ENTER_FRAME, the playheads, the scripts with parents before
 * children, and EXIT_FRAME. Tests that need no stage call gotos directly and look at the clip as
 * soon as the call returns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "display/Stage.h"
#include "display/Timer.h"
#include "headless/StageHarness.h"

using namespace display;

namespace {

using Log = std::vector<std::string>;

// A clip of `frames` frames whose every frame script writes "<name><frame>".
std::shared_ptr<MovieClip> loggingClip(const std::string& name, int frames, Log& log,
                                       TimelineDescription d = {}) {
    // Overwrites the count in the description, so callers need only fill in labels or children.
    d.totalFrames = frames;
    auto c = std::make_shared<MovieClip>(std::move(d));
    c->setName(name);
    // Frames count from 1. The scripts copy name and f but hold the log by reference, so the log
    // must still exist whenever a script runs.
    for (int f = 1; f <= frames; ++f)
        c->addFrameScript(f, [&log, name, f] { log.push_back(name + std::to_string(f)); });
    return c;
}

// GoogleTest builds a fresh fixture for each test, so the stage and the log start empty.
struct MovieClipTest : ::testing::Test {
    headless::StageHarness h;
    Log log;
};

TEST_F(MovieClipTest, OneFrameRunsTimersInputEnterPlayheadsScriptsParentFirstThenExit) {
    auto parent = loggingClip("P", 3, log);
    auto child = loggingClip("C", 3, log);
    parent->addChild(child);
    h.stage().addChild(parent);
    h.step();  // both show frame 1 and run its script
    EXPECT_EQ(log, (Log{"P1", "C1"}));
    log.clear();

    auto owner = std::make_shared<int>();
    // Frames are read when the event fires: "enter11" means both playheads still stand on 1 at
    // ENTER_FRAME, and "exit22" that both have moved by EXIT_FRAME.
    const auto at = [&](const std::string& what) {
        return [&, what](Event&) {
            log.push_back(what + std::to_string(parent->currentFrame()) +
                          std::to_string(child->currentFrame()));
        };
    };
    parent->addEventListener(Event::ENTER_FRAME, owner, at("enter"));
    parent->addEventListener(Event::EXIT_FRAME, owner, at("exit"));
    parent->addEventListener(MouseEvent::MOUSE_DOWN, owner, at("down"));
    // The filled square gives the pointer at (5, 5) something to hit. It belongs to the child
    // while the listener sits on the parent, so the press must travel up to be logged.
    child->graphics().beginFill(0);
    child->graphics().drawRect(0, 0, 10, 10);
    // The delay of 10 runs out within a single step, so the timer fires in the same frame as the
    // press and their order can be compared.
    auto timer = std::make_shared<Timer>(10, 1);
    timer->addEventListener(TimerEvent::TIMER, owner, at("timer"));
    timer->start();
    h.stage().pointerDown(5, 5);
    h.step();
    EXPECT_EQ(log, (Log{"timer11", "down11", "enter11", "P2", "C2", "exit22"}));
}

TEST_F(MovieClipTest, APlayingClipLoopsAndAStoppedOneStays) {
    auto c = loggingClip("c", 3, log);
    h.stage().addChild(c);
    // The first step shows frame 1 instead of advancing from it, so five steps over three frames
    // give 1, 2, 3, 1, 2.
    h.step(5);
    EXPECT_EQ(log, (Log{"c1", "c2", "c3", "c1", "c2"}));
    c->stop();
    log.clear();
    h.step(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(c->currentFrame(), 2);
    // A one-frame clip that plays does not run its script again.
    auto one = loggingClip("one", 1, log);
    h.stage().addChild(one);
    h.step(3);
    EXPECT_EQ(log, Log{"one1"});
}

TEST_F(MovieClipTest, AGotoFromOutsideActsAtOnce) {
    auto c = loggingClip("c", 5, log);
    h.stage().addChild(c);
    h.step();
    log.clear();
    // No script of the clip is running, so the goto moves the playhead and runs frame 4's script
    // before it returns. The later step adds nothing because the clip is stopped.
    c->gotoAndStop(4);
    EXPECT_EQ(log, Log{"c4"});
    EXPECT_EQ(c->currentFrame(), 4);
    EXPECT_FALSE(c->isPlaying());
    h.step();
    EXPECT_EQ(c->currentFrame(), 4);
    // The call itself logs c2, then the step plays on to 3, so two entries come from one step.
    c->gotoAndPlay(2);
    h.step();
    EXPECT_EQ(log, (Log{"c4", "c2", "c3"}));
}

TEST_F(MovieClipTest, AGotoInsideTheOwnScriptWaitsForItAndTheLastOneWins) {
    auto c = loggingClip("c", 5, log);
    // This replaces the script loggingClip put on frame 1, which is why c1 is logged once.
    c->addFrameScript(1, [&] {
        log.push_back("c1");
        // Neither goto moves the playhead while the script runs, so the entry below still reads
        // frame 1. Once it returns, the last target counts: the clip goes straight to 4 and c2 is
        // not logged. Frame 4's script then sends it to 5, all in the same step.
        c->gotoAndStop(2);
        c->gotoAndStop(4);
        log.push_back("after goto at " + std::to_string(c->currentFrame()));
    });
    // The frame it lands on runs its script, which may send it on again.
    c->addFrameScript(4, [&] {
        log.push_back("c4");
        c->gotoAndPlay(5);
    });
    h.stage().addChild(c);
    h.step();
    EXPECT_EQ(log, (Log{"c1", "after goto at 1", "c4", "c5"}));
    EXPECT_EQ(c->currentFrame(), 5);
    EXPECT_TRUE(c->isPlaying());
}

TEST_F(MovieClipTest, AGotoToTheFrameShownRunsNoScript) {
    auto c = loggingClip("c", 3, log);
    h.stage().addChild(c);
    h.step(2);
    log.clear();
    // The clip already shows frame 2, so these two calls change only whether it plays: first off,
    // then on again.
    c->gotoAndStop(2);
    c->gotoAndPlay(2);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(c->isPlaying());
    // Also from inside its own script.
    c->addFrameScript(3, [&] {
        log.push_back("c3");
        // If a goto to the current frame ran its script again, this one would repeat without end.
        // The stop still takes effect.
        c->gotoAndStop(3);
    });
    h.step();
    EXPECT_EQ(log, Log{"c3"});
    EXPECT_FALSE(c->isPlaying());
}

TEST_F(MovieClipTest, FirstFrameScriptsOfChildrenAGotoCreatesRunBeforeItReturns) {
    TimelineDescription d;
    TimelineChild kid;
    kid.name = "kid";
    kid.firstFrame = 2;
    kid.lastFrame = 3;
    kid.factory = [&] {
        auto k = loggingClip("kid", 2, log);
        TimelineDescription inner;
        inner.totalFrames = 1;
        TimelineChild grand;
        grand.name = "grand";
        grand.factory = [&] { return loggingClip("grand", 1, log); };
        inner.children.push_back(grand);
        // Swaps the kid's timeline for a single frame holding grand, so the parent's goto has to
        // create two levels at once. grand leaves its frame range at the defaults, which cover
        // frame 1.
        k->setTimeline(std::make_shared<TimelineDescription>(inner));
        k->addFrameScript(1, [&] { log.push_back("kid1"); });
        return k;
    };
    d.children.push_back(kid);
    auto c = loggingClip("c", 3, log, d);
    // Stopped, the clip stays on frame 1 during the step, before the kid's range of 2 to 3 begins.
    c->stop();
    h.stage().addChild(c);
    h.step();
    log.clear();
    // The goto runs the clip's own script, then those of the new children from the top down. When
    // it returns, the caller can use the whole subtree with its first scripts done.
    c->gotoAndStop(2);
    EXPECT_EQ(log, (Log{"c2", "kid1", "grand1"}));
    ASSERT_TRUE(h.find("c.kid.grand"));
    // Off the stage too.
    auto off = loggingClip("off", 3, log, d);
    log.clear();
    off->gotoAndStop(3);
    EXPECT_EQ(log, (Log{"off3", "kid1", "grand1"}));
}

struct ClampCase {
    double asked;
    int shown;
};

TEST_F(MovieClipTest, FrameNumbersAreClampedIntoTheTimeline) {
    const double inf = std::numeric_limits<double>::infinity();
    // Fractions are cut off, so 2.7 shows 2, and 0.5 becomes 0 and is raised to 1. A huge finite
    // number goes to the last frame, but NaN and both infinities go to the first. Converting a
    // double outside the range of int is undefined in C++, so these values must be dealt with
    // before any conversion.
    const ClampCase cases[] = {{-5, 1}, {0, 1},    {0.5, 1},          {1, 1},   {2.7, 2}, {5, 5},
                               {6, 5},  {1e12, 5}, {std::nan(""), 1}, {inf, 1}, {-inf, 1}};
    for (const auto& k : cases) {
        auto c = loggingClip("c", 5, log);
        c->gotoAndStop(k.asked);
        EXPECT_EQ(c->currentFrame(), k.shown) << "asked " << k.asked;
        // A new clip already shows frame 1, so a request that ends at 1 proves little above. From
        // frame 3 the goto has to move the playhead for each row.
        c->gotoAndPlay(3);
        c->gotoAndPlay(k.asked);
        EXPECT_EQ(c->currentFrame(), k.shown) << "asked " << k.asked;
    }
    auto c = loggingClip("c", 5, log);
    c->gotoAndStop(-3);  // int below 1
    EXPECT_EQ(c->currentFrame(), 1);
    c->gotoAndStop(99);
    EXPECT_EQ(c->currentFrame(), 5);
    // Unlike playing, nextFrame does not wrap round at the last frame.
    c->nextFrame();
    EXPECT_EQ(c->currentFrame(), 5);
    c->gotoAndStop(1);
    c->prevFrame();
    EXPECT_EQ(c->currentFrame(), 1);
    c->nextFrame();
    EXPECT_EQ(c->currentFrame(), 2);
}

TEST_F(MovieClipTest, LabelsNameFramesAndAnUnknownLabelChangesNothing) {
    TimelineDescription d;
    d.labels = {{"idle", 1}, {"charger", 3}, {"anim1", 5}};
    auto c = loggingClip("c", 6, log, d);
    c->gotoAndStop("charger");
    EXPECT_EQ(c->currentFrame(), 3);
    EXPECT_EQ(c->currentLabel(), "charger");
    EXPECT_EQ(c->currentFrameLabel(), "charger");
    // Frame 4 has no label of its own: currentLabel keeps the nearest one at or before the
    // playhead, while currentFrameLabel looks at this frame alone.
    c->nextFrame();
    EXPECT_EQ(c->currentLabel(), "charger");
    EXPECT_EQ(c->currentFrameLabel(), "");
    c->gotoAndPlay("anim1");
    EXPECT_EQ(c->currentFrame(), 5);
    EXPECT_TRUE(c->isPlaying());
    log.clear();
    // An unknown label cancels the whole call, the stop included, so the clip keeps playing on 5.
    c->gotoAndStop("nothere");
    EXPECT_EQ(c->currentFrame(), 5);
    EXPECT_TRUE(c->isPlaying());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(c->labels().size(), 3u);
}

TEST_F(MovieClipTest, ATimelineChildKeepsItsIdentityOnConsecutiveFramesAndIsMadeAnewLater) {
    TimelineDescription d;
    TimelineChild part;
    part.name = "part";
    // Both ends of the range are included, so the child is present on 2 and 3 and gone on 4.
    part.firstFrame = 2;
    part.lastFrame = 3;
    part.factory = [] { return std::make_shared<Sprite>(); };
    d.children.push_back(part);
    auto c = loggingClip("c", 4, log, d);
    h.stage().addChild(c);
    h.step();
    EXPECT_EQ(c->getChildByName("part"), nullptr);
    h.step();
    auto first = c->getChildByName("part");
    ASSERT_TRUE(first);
    int heard = 0;
    // The listener marks this very object. Hearing the ping on frame 3 shows that the child was
    // kept along with what code attached to it.
    first->addEventListener("ping", std::weak_ptr<void>(first), [&](Event&) { ++heard; });
    h.step();
    EXPECT_EQ(c->getChildByName("part"), first);
    Event ping("ping");
    c->getChildByName("part")->dispatchEvent(ping);
    EXPECT_EQ(heard, 1);
    h.step();  // frame 4: gone
    EXPECT_EQ(c->getChildByName("part"), nullptr);
    EXPECT_EQ(first->parent(), nullptr);
    h.step(2);  // frames 1, 2: back, as a new object
    auto second = c->getChildByName("part");
    ASSERT_TRUE(second);
    // The test still holds the first object, so its address cannot be reused and the comparison is
    // meaningful.
    EXPECT_NE(second, first);
    // Children added by code stay on every frame.
    auto extra = c->addChild(std::make_shared<Sprite>());
    // Four steps take the playhead through the whole timeline and back to frame 2.
    h.step(4);
    EXPECT_EQ(extra->parent(), c);
}

TEST_F(MovieClipTest, KeyframesTweenLinearlyOrHoldAndCodeTakesAChildOver) {
    TimelineDescription d;
    d.totalFrames = 9;
    TimelineChild part;
    part.name = "part";
    part.lastFrame = 9;
    part.factory = [] { return std::make_shared<Sprite>(); };
    part.keyframes = {
        {.frame = 1, .x = 0, .alpha = 0},
        {.frame = 5, .x = 100, .scaleX = 3, .rotation = 90, .alpha = 1, .tween = false},
        {.frame = 9, .x = 200, .visible = false}};
    d.children.push_back(part);
    // The constructor already places the children of frame 1, so the test needs neither stage nor
    // step.
    MovieClip c(d);
    auto p = c.getChildByName("part");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x(), 0);
    // Frame 3 is (3 - 1) / (5 - 1) = 0.5 of the way to the second keyframe. So x is 50 and
    // rotation 45, and scaleX, which starts at its default of 1, is 1 + 0.5 * (3 - 1) = 2.
    c.gotoAndStop(3);
    EXPECT_DOUBLE_EQ(p->x(), 50);
    EXPECT_DOUBLE_EQ(p->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(p->scaleX(), 2);
    EXPECT_DOUBLE_EQ(p->rotation(), 45);
    c.gotoAndStop(7);  // holds from frame 5
    EXPECT_DOUBLE_EQ(p->x(), 100);
    EXPECT_TRUE(p->visible());
    c.gotoAndStop(9);
    EXPECT_DOUBLE_EQ(p->x(), 200);
    EXPECT_FALSE(p->visible());
    // Hidden by code, it stays hidden and still follows its keyframes.
    p->setVisible(false);
    // Visibility and placement are taken over separately: the keyframes would show the child here,
    // code has hidden it, yet x still follows the tween.
    c.gotoAndStop(3);
    EXPECT_FALSE(p->visible());
    EXPECT_DOUBLE_EQ(p->x(), 50);
    // Once code moves it, the timeline leaves it there.
    p->setX(7);
    p->setVisible(true);
    // The tween would put x at 25 on frame 2; the 7 set by code stays.
    c.gotoAndStop(2);
    EXPECT_EQ(p->x(), 7);
    EXPECT_TRUE(p->visible());
}

TEST_F(MovieClipTest, TimelineChildrenComeFromTheSymbolResolverAndKeepTheirDepth) {
    setSymbolResolver([](const std::string& s) -> std::shared_ptr<DisplayObject> {
        if (s == "Part") return std::make_shared<Sprite>();
        return nullptr;
    });
    TimelineDescription d;
    d.totalFrames = 3;
    for (const auto& [n, first, last] :
         {std::tuple{"back", 1, 3}, std::tuple{"middle", 2, 2}, std::tuple{"front", 1, 3}}) {
        TimelineChild t;
        t.name = n;
        t.symbol = "Part";
        t.firstFrame = first;
        t.lastFrame = last;
        d.children.push_back(t);
    }
    TimelineChild missing;
    missing.name = "missing";
    missing.symbol = "NoSuchSymbol";
    missing.lastFrame = 3;
    // The resolver returns null for this symbol, so the entry is passed over and frame 1 has two
    // children, not three.
    d.children.push_back(missing);
    MovieClip c(d);
    ASSERT_EQ(c.numChildren(), 2);
    c.gotoAndStop(2);
    // middle is created after the other two but lands between them: depth follows the order of
    // d.children, not the order of creation.
    ASSERT_EQ(c.numChildren(), 3);
    EXPECT_EQ(c.getChildAt(0)->name(), "back");
    EXPECT_EQ(c.getChildAt(1)->name(), "middle");
    EXPECT_EQ(c.getChildAt(2)->name(), "front");
    // The resolver is set through a free function and outlasts the clip, so it is cleared for
    // whatever runs next.
    setSymbolResolver(nullptr);
}

TEST_F(MovieClipTest, AClipThatRemovesItselfInItsScriptStaysValidAndHearsNoMore) {
    auto holder = std::make_shared<Sprite>();
    h.stage().addChild(holder);
    std::weak_ptr<MovieClip> watch;
    {
        auto c = loggingClip("c", 4, log);
        // The script holds a raw pointer because a shared one would make the clip own itself and
        // watch would not expire. Removal drops the holder's reference while the script is still
        // running, so the clip must be kept alive until the script returns, as the line after the
        // removal still reads it.
        c->addFrameScript(2, [&, raw = c.get()] {
            raw->stop();
            raw->parent()->removeChild(raw);
            log.push_back("removed at " + std::to_string(raw->currentFrame()));
        });
        holder->addChild(c);
        watch = c;
    }
    h.step(4);
    EXPECT_EQ(log, (Log{"c1", "removed at 2"}));
    EXPECT_TRUE(watch.expired());
}

TEST_F(MovieClipTest, AClipTakenOffTheStageEarlierInTheFrameNeitherMovesNorRunsItsScript) {
    auto a = loggingClip("a", 3, log), b = loggingClip("b", 3, log), c = loggingClip("c", 3, log);
    a->addFrameScript(2, [&] {
        log.push_back("a2");
        h.stage().removeChild(b);  // after the playheads moved: b's script is not run
    });
    c->addEventListener(Event::ENTER_FRAME, c.get(), [&](Event&) {
        if (c->currentFrame() == 2) h.stage().removeChild(a);  // before they move: a stays
    });
    for (const auto& clip : {c, a, b}) h.stage().addChild(clip);
    // The stage order is c, a, b. In the second step all three playheads move, then a2 removes b
    // before its turn, so b2 is missing. In the third, c stands on 2 at ENTER_FRAME and removes a,
    // which stays on 2, and only c3 follows.
    h.step(3);
    EXPECT_EQ(log, (Log{"c1", "a1", "b1", "c2", "a2", "c3"}));
    EXPECT_EQ(a->currentFrame(), 2);
}

TEST_F(MovieClipTest, ClipsCreatedByAScriptRunTheirFirstFrameInTheSameFrame) {
    auto c = loggingClip("c", 2, log);
    c->addFrameScript(2, [&] {
        c->stop();
        c->addChild(loggingClip("made", 2, log));
    });
    h.stage().addChild(c);
    // The second step reaches the script that adds the new clip, whose frame 1 script runs before
    // the step ends. It does not advance until the next step.
    h.step(2);
    EXPECT_EQ(log, (Log{"c1", "made1"}));
    h.step();
    EXPECT_EQ(log, (Log{"c1", "made1", "made2"}));
}

}  // namespace
