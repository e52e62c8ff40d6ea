/*
 * Runs display::Timer on a fake clock, so no test waits for real time. A test moves the clock and
 * then has the due timers run, through runDueTimers() or a stage's step(), and the listeners
 * record what fired. Between such calls nothing fires, however far the clock has moved.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/Timer.h"
#include "headless/FakeClock.h"

using namespace display;

namespace {

struct TimerFixture : ::testing::Test {
    headless::ClockGuard guard;
    std::vector<std::string> log;
    std::shared_ptr<int> owner = std::make_shared<int>(0);

    void listen(Timer& t) {
        // The timer is captured by reference, so it must outlive its listener's calls. A
        // shared_ptr captured here would let the timer keep itself alive, and dropping the last
        // outside pointer would no longer stop it.
        t.addEventListener(TimerEvent::TIMER, std::weak_ptr<void>(owner), [this, &t](Event&) {
            log.push_back("tick" + std::to_string(t.currentCount()));
        });
        t.addEventListener(TimerEvent::TIMER_COMPLETE, std::weak_ptr<void>(owner),
                           [this](Event&) { log.push_back("complete"); });
    }
    void advance(double ms) {
        // The clock must move first, or the run would still see the old time.
        guard.clock().advance(ms);
        runDueTimers();
    }
};

TEST_F(TimerFixture, RepeatCountTicksThenCompletes) {
    auto t = std::make_shared<Timer>(100, 3);
    listen(*t);
    t->start();
    advance(99);
    EXPECT_TRUE(log.empty());
    advance(1);
    // Two of these four steps bring the remaining ticks; the other two show that nothing follows
    // completion.
    for (int i = 0; i < 4; ++i) advance(100);
    EXPECT_EQ(log, (std::vector<std::string>{"tick1", "tick2", "tick3", "complete"}));
    EXPECT_FALSE(t->running());
    EXPECT_EQ(t->currentCount(), 3);
    // Started again after completing, it counts afresh.
    log.clear();
    t->start();
    advance(100);
    EXPECT_EQ(log, std::vector<std::string>{"tick1"});
}

TEST_F(TimerFixture, ZeroRepeatsRunsForeverAndALongGapFiresOnce) {
    auto t = std::make_shared<Timer>(1000);
    listen(*t);
    t->start();
    advance(1000);
    advance(5500);  // five missed ticks are not made up
    // The late tick came at 6500, so the next is due at 7500: nothing at 7000, then tick3.
    advance(500);   // but the rhythm goes on from the late tick
    advance(500);
    EXPECT_EQ(log, (std::vector<std::string>{"tick1", "tick2", "tick3"}));
    t->stop();
    // Stopping keeps the count; it takes reset() to clear it.
    advance(5000);
    EXPECT_EQ(t->currentCount(), 3);
    t->reset();
    EXPECT_EQ(t->currentCount(), 0);
    EXPECT_FALSE(t->running());
}

TEST_F(TimerFixture, ATimerNobodyHoldsStops) {
    auto t = std::make_shared<Timer>(10);
    listen(*t);
    t->start();
    EXPECT_EQ(runningTimerCount(), 1);
    // This is the pointer's reset, which destroys the timer, not Timer::reset().
    t.reset();
    EXPECT_EQ(runningTimerCount(), 0);
    advance(100);
    EXPECT_TRUE(log.empty());
}

TEST_F(TimerFixture, AHandlerThatStopsOrDropsAnotherTimerKeepsItFromFiring) {
    auto first = std::make_shared<Timer>(10);
    auto second = std::make_shared<Timer>(10);
    int secondTicks = 0;
    // Both timers are due in the same run, so this destroys the second while that run is under
    // way.
    first->addEventListener(TimerEvent::TIMER, std::weak_ptr<void>(owner),
                            [&](Event&) { second.reset(); });
    second->addEventListener(TimerEvent::TIMER, std::weak_ptr<void>(owner),
                             [&](Event&) { ++secondTicks; });
    first->start();
    second->start();
    advance(10);
    EXPECT_EQ(secondTicks, 0);
}

struct TickCounter : Sprite {
    int ticks = 0;
    void onTick(TimerEvent&) { ++ticks; }
};

TEST_F(TimerFixture, ATimerOwnedByARemovedObjectNeverFiresIntoIt) {
    auto stage = std::make_shared<Stage>();
    auto screen = std::make_shared<TickCounter>();
    stage->addChild(screen);
    auto t = std::make_shared<Timer>(100);
    t->addEventListener(TimerEvent::TIMER, screen, &TickCounter::onTick);
    t->start();
    guard.clock().advance(100);
    // The step itself runs the due timers.
    stage->step();
    EXPECT_EQ(screen->ticks, 1);
    // The test still holds both screen and timer, so it is the removal from the stage, not
    // destruction, that must end the ticks.
    stage->removeChild(screen);
    for (int i = 0; i < 5; ++i) {
        guard.clock().advance(100);
        stage->step();
    }
    EXPECT_EQ(screen->ticks, 1);
}

TEST_F(TimerFixture, BadDelaysAndCountsAreMadeSafe) {
    Timer t(std::nan(""), -4);
    // Not-a-number and negative values become 0, in the constructor and in the setter.
    EXPECT_EQ(t.delay(), 0);
    EXPECT_EQ(t.repeatCount(), 0);
    t.setDelay(-5);
    EXPECT_EQ(t.delay(), 0);
}

}  // namespace
