/*
 * Plays pointer input into a stage through a harness and checks which object a point hits, which
 * events follow and where drags leave an object. Each test starts with a fresh stage and empty log
 * from the fixture. targetAt() asks for the hit object alone, while listen() logs events as
 * listener, type and target. Points are in stage coordinates, and the expected local values come
 * from subtracting the parents' positions and dividing by scales.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/MouseEvent.h"
#include "display/Shape.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "headless/StageHarness.h"

using namespace display;

namespace {

// The unnamed namespace keeps this function private to its file, so another test file can have a
// box() with the same signature.
std::shared_ptr<Sprite> box(const std::string& name, double x, double y, double w, double h) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->graphics().beginFill(0x336699);
    s->graphics().drawRect(0, 0, w, h);
    s->setX(x);
    s->setY(y);
    return s;
}

struct InputTest : ::testing::Test {
    headless::StageHarness h;
    std::vector<std::string> log;
    // The owner for the listeners of a test. They hold it weakly, so it lives in the fixture to
    // keep them heard until the test ends.
    std::shared_ptr<int> owner = std::make_shared<int>();

    void listen(const std::shared_ptr<DisplayObject>& o, const std::string& type) {
        // The object is captured as a raw pointer, because a shared one stored in its own listener
        // would keep the object alive for good.
        o->addEventListener(type, owner, [this, o = o.get()](Event& e) {
            auto t = e.targetAs<DisplayObject>();
            log.push_back(o->name() + ":" + e.type() + ":" + (t ? t->name() : "?"));
        });
    }
    // The result is used without a null check: a point over nothing else gives the stage itself.
    std::string targetAt(double x, double y) { return h.objectAt(x, y)->name(); }
};

TEST_F(InputTest, HitTestingFindsTheInnermostObjectThatTakesTaps) {
    auto screen = h.stage().addChild(box("screen", 0, 0, 480, 800));
    auto holder = screen->addChild(box("holder", 100, 100, 200, 200));
    auto button = holder->addChild(box("button", 10, 10, 50, 50));
    auto art = std::make_shared<Shape>();  // drawn only: taps on it go to its holder
    art->setName("art");
    art->graphics().drawRect(100, 0, 50, 50);
    holder->addChild(art);
    auto hidden = holder->addChild(box("hidden", 0, 0, 200, 200));
    hidden->setVisible(false);

    // button covers 110 to 160 both ways. hidden lies above it over the whole holder and would win
    // if invisible objects took taps.
    EXPECT_EQ(targetAt(120, 120), "button");
    // The shape spans x from 200 to 250 and y from 100 to 150 on the stage.
    EXPECT_EQ(targetAt(210, 110), "holder");  // on the shape
    EXPECT_EQ(targetAt(290, 290), "holder");
    EXPECT_EQ(targetAt(50, 50), "screen");
    h.stage().removeChild(screen);
    EXPECT_EQ(targetAt(50, 50), "stage");
}

// The two overlay flags differ: the first says whether the overlay itself may be a target, the
// second whether objects inside it may. The tapped point lies over both the cover and the button
// beneath.
struct PassCase {
    const char* what;
    bool overlayEnabled;
    bool overlayChildren;
    bool coverEnabled;
    const char* target;
};

TEST_F(InputTest, ObjectsThatTakeNoTapsLetThemThroughOrLeaveThemToTheirHolder) {
    // beneath: a button under a holder; the overlay holder lies above with a cover inside.
    const PassCase cases[] = {
        {"all take taps", true, true, true, "cover"},
        {"cover takes none: its holder does", true, true, false, "overlay"},
        {"overlay takes none, cover does", false, true, true, "cover"},
        {"neither takes any", false, true, false, "button"},
        {"overlay holds its children", true, false, true, "overlay"},
        {"overlay holds them but takes none", false, false, true, "button"},
    };
    for (const auto& k : cases) {
        auto root = h.stage().addChild(std::make_shared<Sprite>());
        root->setName("root");
        auto button = root->addChild(box("button", 0, 0, 100, 100));
        // The overlay draws nothing of its own, so it can become the target only through the cover
        // inside it.
        auto overlay = root->addChild(std::make_shared<Sprite>());
        overlay->setName("overlay");
        auto cover = overlay->addChild(box("cover", 0, 0, 200, 200));
        overlay->setMouseEnabled(k.overlayEnabled);
        overlay->setMouseChildren(k.overlayChildren);
        cover->setMouseEnabled(k.coverEnabled);
        EXPECT_EQ(targetAt(50, 50), k.target) << k.what;
        // Each case must clear its tree, or its overlay would still take part in the next one.
        h.stage().removeChild(root);
    }
    // A part that takes no taps over nothing else leaves the tap to the part holding it.
    auto holder = h.stage().addChild(std::make_shared<Sprite>());
    holder->setName("holder");
    auto part = holder->addChild(box("part", 0, 0, 50, 50));
    part->setMouseEnabled(false);
    EXPECT_EQ(targetAt(10, 10), "holder");
}

// A bar scaled to nothing (a level at 0) draws nothing and must not catch taps anywhere.
TEST_F(InputTest, AnObjectScaledFlatTakesNoTaps) {
    auto button = h.stage().addChild(box("button", 0, 0, 100, 100));
    // Both kinds are tried because they resolve a hit differently: a sprite can be the target
    // itself, while a shape passes the tap to its holder.
    for (const char* kind : {"sprite", "shape"}) {
        auto holder = h.stage().addChild(std::make_shared<Sprite>());
        holder->setName("holder");
        std::shared_ptr<DisplayObject> bar;
        if (std::string(kind) == "sprite") {
            bar = holder->addChild(box("bar", 300, 300, 80, 10));
        } else {
            auto s = std::make_shared<Shape>();
            s->graphics().beginFill(0);
            s->graphics().drawRect(0, 0, 80, 10);
            bar = holder->addChild(s);
        }
        // A zero scale squeezes the bar onto a line, and a tap cannot be mapped back to one point
        // inside it. The tap at 50, 50 is far from the bar at 300, 300 and must reach the button.
        bar->setScaleX(0);
        EXPECT_EQ(targetAt(50, 50), "button") << kind;
        // Now the bar's own scale is normal and its holder is flat, so looking at the object's own
        // scale would not be enough.
        holder->setScaleY(0);
        bar->setScaleX(1);
        EXPECT_EQ(targetAt(50, 50), "button") << kind << " in a flat holder";
        h.stage().removeChild(holder);
    }
    EXPECT_EQ(targetAt(50, 50), button->name());
}

TEST_F(InputTest, AClickNeedsPressAndReleaseOnTheSameTarget) {
    auto a = h.stage().addChild(box("a", 0, 0, 100, 100));
    auto b = h.stage().addChild(box("b", 200, 0, 100, 100));
    for (const auto& o : {a, b})
        for (const char* t : {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK})
            listen(o, t);
    h.tap(50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"a:mouseDown:a", "a:mouseUp:a", "a:click:a"}));
    log.clear();
    h.press(50, 50);
    // The release goes to the object under the pointer at that moment, b, and neither object gets
    // a click.
    h.release(250, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"a:mouseDown:a", "b:mouseUp:b"}));
    // A target removed between press and release gets no click.
    log.clear();
    // The logging listener on a was registered earlier, so the press is logged before this one
    // removes a.
    a->addEventListener(MouseEvent::MOUSE_DOWN, owner, [&](Event&) { h.stage().removeChild(a); });
    h.tap(50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"a:mouseDown:a"}));
}

TEST_F(InputTest, PointerEventsBubbleWithStageAndLocalPositions) {
    auto holder = h.stage().addChild(box("holder", 100, 200, 200, 200));
    auto button = holder->addChild(box("button", 10, 20, 50, 50));
    button->setScaleX(2);
    std::vector<double> seen;
    holder->addEventListener(MouseEvent::CLICK, owner, [&](Event& e) {
        // The cast relies on the harness sending clicks as MouseEvent objects; a plain Event of
        // the same type would make it invalid.
        auto& m = static_cast<MouseEvent&>(e);
        seen = {m.stageX(), m.stageY(), m.localX(), m.localY()};
        EXPECT_EQ(e.target(), std::static_pointer_cast<EventDispatcher>(button));
        EXPECT_EQ(e.currentTarget(), std::static_pointer_cast<EventDispatcher>(holder));
    });
    h.tap(130, 230);
    // Local positions belong to the target, not to the holder that listens: (130 - 100 - 10) / 2 =
    // 10 and 230 - 200 - 20 = 10. An empty list here would also reveal that the listener never
    // ran.
    EXPECT_EQ(seen, (std::vector<double>{130, 230, 10, 10}));
}

TEST_F(InputTest, ADragKeepsThePointerOffsetAndItsRectangle) {
    auto parent = h.stage().addChild(box("parent", 100, 0, 10, 10));
    auto knob = parent->addChild(box("knob", 50, 300, 40, 40));
    knob->addEventListener(MouseEvent::MOUSE_DOWN, owner, [&](Event&) {
        // The rectangle limits the knob's own x and y in its parent's space: x stays 50, y runs
        // from 100 to 500.
        Rectangle track{50, 100, 0, 400};  // a zero width: up and down only
        knob->startDrag(false, track);
        track.height = 10;  // the drag keeps the rectangle it started with
    });
    // The release may land anywhere: the stage hears it.
    h.stagePtr()->addEventListener(MouseEvent::MOUSE_UP, owner, [&](Event&) { knob->stopDrag(); });
    h.press(160, 310);  // 10, 10 into the knob
    h.move(400, 410);
    // Without the rectangle x would be 400 - 100 - 10 = 290; it is held at 50, while y is 410 - 10
    // = 400.
    EXPECT_DOUBLE_EQ(knob->x(), 50);
    EXPECT_DOUBLE_EQ(knob->y(), 400);
    h.move(0, 900);
    // 900 - 10 = 890 is cut to the lower end, 500; the move to 0 below gives -10 and is cut to
    // 100.
    EXPECT_DOUBLE_EQ(knob->y(), 500);
    h.move(0, 0);
    EXPECT_DOUBLE_EQ(knob->y(), 100);
    h.release(0, 250);
    // The drag follows the release position before mouseUp stops it: 250 - 10 = 240.
    EXPECT_DOUBLE_EQ(knob->y(), 240);
    h.move(0, 600);
    EXPECT_DOUBLE_EQ(knob->y(), 240) << "no drag after stopDrag";

    // lockCenter puts the origin on the pointer; no rectangle leaves it free.
    knob->startDrag(true);
    h.move(300, 300);
    // With no pointer offset, x is 300 less the parent's 100.
    EXPECT_DOUBLE_EQ(knob->x(), 200);
    EXPECT_DOUBLE_EQ(knob->y(), 300);
    // A removed object stops being dragged.
    parent->removeChild(knob);
    h.move(10, 10);
    EXPECT_EQ(h.stage().dragTarget(), nullptr);
    EXPECT_DOUBLE_EQ(knob->x(), 200);
}

TEST_F(InputTest, TheHarnessDragsAndFindsByPath) {
    auto game = h.stage().addChild(std::make_shared<Sprite>());
    game->setName("root");
    auto screen = game->addChild(std::make_shared<Sprite>());
    screen->setName("gameScreen");
    auto icons = screen->addChild(std::make_shared<Sprite>());
    icons->setName("topIcons");
    auto wallet = icons->addChild(box("wallet", 0, 0, 60, 60));
    EXPECT_EQ(h.find("gameScreen.topIcons.wallet"), wallet);
    // A path may start with the name of the root or just below it, while pathOf() includes the
    // root and leaves out the stage.
    EXPECT_EQ(h.find("root.gameScreen.topIcons"), icons);
    EXPECT_EQ(headless::StageHarness::find(screen, "topIcons.wallet"), wallet);
    EXPECT_EQ(h.find("gameScreen.nothing.wallet"), nullptr);
    EXPECT_EQ(h.find(""), nullptr);
    EXPECT_EQ(headless::StageHarness::pathOf(*wallet), "root.gameScreen.topIcons.wallet");

    wallet->addEventListener(MouseEvent::MOUSE_DOWN, owner, [&](Event&) { wallet->startDrag(); });
    wallet->addEventListener(MouseEvent::MOUSE_UP, owner, [&](Event&) { wallet->stopDrag(); });
    h.drag(10, 10, 110, 60);
    // Nothing limits this drag, so the wallet moves by the pointer's own path: 110 - 10 = 100 and
    // 60 - 10 = 50.
    EXPECT_DOUBLE_EQ(wallet->x(), 100);
    EXPECT_DOUBLE_EQ(wallet->y(), 50);
}

TEST_F(InputTest, ActivateAndDeactivateReachEveryListenerOnTheStage) {
    auto a = h.stage().addChild(box("a", 0, 0, 1, 1));
    auto b = a->addChild(box("b", 0, 0, 1, 1));
    // This box is never added to the stage, so its listeners must leave no entry.
    auto off = box("off", 0, 0, 1, 1);
    for (const auto& o : {a, b, off}) {
        listen(o, Event::ACTIVATE);
        listen(o, Event::DEACTIVATE);
    }
    listen(h.stagePtr(), Event::DEACTIVATE);
    h.stage().deactivate();
    h.stage().activate();
    // Parents come before children and each object is its own target. The stage has no activate
    // entry because it listens for deactivate alone.
    EXPECT_EQ(log, (std::vector<std::string>{"stage:deactivate:stage", "a:deactivate:a",
                                             "b:deactivate:b", "a:activate:a", "b:activate:b"}));
}

}  // namespace
