// Frame events go to the listeners of the tree in its walk order (parents first), however the
// tree and its listeners change between frames and while the events are under way.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "display/Sprite.h"
#include "display/Stage.h"
#include "headless/StageHarness.h"

using namespace display;

namespace {

using Log = std::vector<std::string>;

struct FrameEventsTest : ::testing::Test {
    headless::StageHarness h;
    Log log;
    std::map<std::string, std::function<void()>> onEnter;  // run after the name is logged

    std::shared_ptr<Sprite> node(const std::string& name, bool listens = true) {
        auto s = std::make_shared<Sprite>();
        s->setName(name);
        if (listens) listen(*s);
        return s;
    }
    ListenerToken listen(Sprite& s) {
        return s.addEventListener(Event::ENTER_FRAME, &s, [this, name = s.name()](Event&) {
            log.push_back(name);
            if (auto it = onEnter.find(name); it != onEnter.end() && it->second) it->second();
        });
    }
    Log frame() {
        log.clear();
        h.step();
        return log;
    }
};

TEST_F(FrameEventsTest, BetweenFramesTheOrderFollowsTheTreeAndItsListeners) {
    auto a = h.stage().addChild(node("a"));
    auto b = h.stage().addChild(node("b"));
    auto c = h.stage().addChild(node("c"));
    auto quiet = h.stage().addChild(node("quiet", false));
    EXPECT_EQ(frame(), (Log{"a", "b", "c"}));

    h.stage().setChildIndex(c, 0);
    EXPECT_EQ(frame(), (Log{"c", "a", "b"}));
    h.stage().swapChildren(a.get(), b.get());
    EXPECT_EQ(frame(), (Log{"c", "b", "a"}));
    auto a1 = a->addChild(node("a1"));
    b->addChild(a1);  // moved to another parent
    EXPECT_EQ(frame(), (Log{"c", "b", "a1", "a"}));
    h.stage().removeChild(b);
    EXPECT_EQ(frame(), (Log{"c", "a"}));

    const ListenerToken t = listen(*quiet);
    EXPECT_EQ(frame(), (Log{"c", "a", "quiet"}));
    quiet->removeEventListener(t);
    EXPECT_EQ(frame(), (Log{"c", "a"}));
}

TEST_F(FrameEventsTest, ChangesDuringTheEventActAsOnTheTreeAsItStoodWhenItBegan) {
    auto a = h.stage().addChild(node("a"));
    auto b = h.stage().addChild(node("b"));
    auto c = h.stage().addChild(node("c", false));
    auto d = h.stage().addChild(node("d"));
    std::weak_ptr<Sprite> watchB = b;
    std::shared_ptr<Sprite> late;
    bool once = true;
    onEnter["a"] = [&] {
        if (!std::exchange(once, false)) return;
        listen(*c);                               // a later object starts listening: it hears this
        h.stage().removeChild(b);                 // a later one leaves: it hears nothing
        h.stage().setChildIndex(d, 0);            // moved ahead: heard once, where it stood
        late = h.stage().addChild(node("late"));  // not in the tree as it stood
    };
    EXPECT_EQ(frame(), (Log{"a", "c", "d"}));
    b.reset();
    EXPECT_TRUE(watchB.expired()) << "a removed object is let go once the frame is over";
    EXPECT_EQ(frame(), (Log{"d", "a", "c", "late"}));

    // A listener that goes away during the event before its turn is not called.
    onEnter["d"] = [&] { h.stage().removeChild(c); };
    EXPECT_EQ(frame(), (Log{"d", "a", "late"}));
}

}  // namespace
