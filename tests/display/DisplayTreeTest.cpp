/*
 * Builds small trees of sprites and shapes and checks what their order, parents, coordinates and
 * sizes become. box() supplies named sprites whose drawn rectangle is their content, and
 * addChild() links them, so the expected numbers follow from the positions, scales and angles set
 * just above. Trees stand alone where structure or transforms matter; the tests of stage events
 * and of overlap put them under a Stage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "display/Shape.h"
#include "display/Sprite.h"
#include "display/Stage.h"

using namespace display;

namespace {

// The rectangle starts at the local origin, so x and y place its top left corner, and scaling and
// rotation work about that corner.
std::shared_ptr<Sprite> box(const std::string& name, double x, double y, double w, double h) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->graphics().beginFill(0);
    s->graphics().drawRect(0, 0, w, h);
    s->setX(x);
    s->setY(y);
    return s;
}

TEST(DisplayTree, ChildrenKeepTheirOrderAndAreFoundByName) {
    auto p = std::make_shared<Sprite>();
    auto a = p->addChild(box("a", 0, 0, 1, 1));
    auto b = p->addChild(box("b", 0, 0, 1, 1));
    auto c = p->addChildAt(box("c", 0, 0, 1, 1), 0);
    EXPECT_EQ(p->getChildIndex(c), 0);
    EXPECT_EQ(p->getChildIndex(b), 2);
    EXPECT_EQ(p->getChildByName("a"), a);
    EXPECT_EQ(p->getChildByName("zzz"), nullptr);
    p->addChild(c);  // re-adding moves it to the top
    EXPECT_EQ(p->getChildAt(2), c);
    p->setChildIndex(c, 0);
    // The order was c, a, b after the move; swapping a with b leaves c, b, a.
    p->swapChildren(a.get(), b.get());
    EXPECT_EQ(p->getChildAt(1), b);
    auto other = std::make_shared<Sprite>();
    other->addChild(a);  // taken from its old parent
    EXPECT_EQ(p->numChildren(), 2);
    EXPECT_EQ(a->parent(), other);
    // a now belongs to other, so p gives back null instead of taking it from there. An index past
    // the end gives null too.
    EXPECT_EQ(p->removeChild(a), nullptr);
    EXPECT_EQ(p->removeChildAt(5), nullptr);
    // An ancestor cannot become a child.
    b->addChild(p);
    // p already holds b, so putting p under b would close a loop of parents; the call leaves the
    // tree as it was.
    EXPECT_EQ(p->parent(), nullptr);
    EXPECT_TRUE(p->contains(b.get()));
}

TEST(DisplayTree, APathOfNamesLeadsDownTheTree) {
    auto root = std::make_shared<Sprite>();
    auto head = root->addChild(box("head", 0, 0, 1, 1));
    auto nubs = std::static_pointer_cast<Sprite>(head)->addChild(box("nubs", 0, 0, 1, 1));
    auto slot = std::static_pointer_cast<Sprite>(nubs)->addChild(box("slot1", 0, 0, 1, 1));
    auto shape = std::make_shared<Shape>();
    shape->setName("flat");
    std::static_pointer_cast<Sprite>(head)->addChild(shape);
    // Each dot steps down one level and looks among direct children alone. An empty name at either
    // end of the path finds nothing, even after a valid first step.
    const struct {
        const char* path;
        std::shared_ptr<DisplayObject> found;
    } cases[] = {
        {"head", head},           {"head.nubs", nubs},     {"head.nubs.slot1", slot},
        {"head.flat", shape},     {"head.flat.x", nullptr},  // a shape holds nothing
        {"head.missing", nullptr}, {"nubs", nullptr},       // only children, not grandchildren
        {"", nullptr},            {"head.", nullptr},       {".head", nullptr},
        {"head.nubs.slot1.more", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(root->getChildByPath(c.path), c.found) << c.path;
}

TEST(DisplayTree, AddedAndRemovedEventsReachTheSubtree) {
    auto stage = std::make_shared<Stage>();
    auto screen = std::make_shared<Sprite>();
    screen->setName("screen");
    auto button = screen->addChild(box("button", 0, 0, 1, 1));
    std::vector<std::string> log;
    // Listeners hold their owner weakly, so this pointer must live until the last expected event;
    // without it the log would stay empty.
    auto owner = std::make_shared<int>();
    for (const auto& o : {std::static_pointer_cast<DisplayObject>(screen),
                          std::static_pointer_cast<DisplayObject>(button)})
        for (const char* t :
             {Event::ADDED, Event::ADDED_TO_STAGE, Event::REMOVED, Event::REMOVED_FROM_STAGE})
            o->addEventListener(t, owner, [&log, o = o.get()](Event& e) {
                log.push_back(o->name() + ":" + e.type() + ":" +
                              e.targetAs<DisplayObject>()->name() + (o->stage() ? ":on" : ":off"));
            });
    stage->addChild(screen);
    // button gets no added event, since its own parent did not change, but addedToStage reaches it
    // after its parent, with button itself as the target.
    EXPECT_EQ(log,
              (std::vector<std::string>{"screen:added:screen:on", "screen:addedToStage:screen:on",
                                        "button:addedToStage:button:on"}));
    log.clear();
    stage->removeChild(screen);
    // The removal events run while stage() still answers, so a handler can use the stage one last
    // time; it is null once removeChild returns.
    EXPECT_EQ(log, (std::vector<std::string>{"screen:removed:screen:on",
                                             "screen:removedFromStage:screen:on",
                                             "button:removedFromStage:button:on"}));
    EXPECT_EQ(screen->stage(), nullptr);
}

TEST(DisplayTree, TransformsMapBetweenSpaces) {
    auto outer = box("outer", 100, 50, 10, 10);
    auto inner = outer->addChild(box("inner", 10, 0, 10, 10));
    outer->setScaleX(2);
    inner->setRotation(90);
    // The inner transform comes first: (5, 0) turns to (0, 5) and moves to (10, 5). The outer one
    // doubles x and adds (100, 50), which gives 20 + 100 = 120 and 5 + 50 = 55.
    const Point g = inner->localToGlobal({5, 0});
    EXPECT_NEAR(g.x, 120, 1e-9);
    EXPECT_NEAR(g.y, 55, 1e-9);
    const Point back = inner->globalToLocal(g);
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
    inner->setRotation(270);
    // An angle past a half turn reads back as its negative equal: 270 - 360 = -90.
    EXPECT_DOUBLE_EQ(inner->rotation(), -90);
}

TEST(DisplayTree, WidthAndHeightComeFromTheContentBounds) {
    auto s = box("s", 0, 0, 40, 20);
    auto kid = s->addChild(box("kid", 30, 10, 30, 30));
    // The bounds join both rectangles: the child spans 30 to 60 across and 10 to 40 down, past the
    // parent's own 40 x 20.
    EXPECT_DOUBLE_EQ(s->width(), 60);
    EXPECT_DOUBLE_EQ(s->height(), 40);
    s->setScaleX(0.5);
    EXPECT_DOUBLE_EQ(s->width(), 30);
    s->setWidth(120);
    // Setting a width changes the scale, worked out from the unscaled 60 and not from the current
    // 30: 120 / 60 = 2.
    EXPECT_DOUBLE_EQ(s->scaleX(), 2);
    EXPECT_DOUBLE_EQ(s->width(), 120);
    auto empty = std::make_shared<Sprite>();
    EXPECT_EQ(empty->width(), 0);
    empty->setWidth(50);
    // No scale can stretch a zero width to 50, so the scale stays at 1.
    EXPECT_EQ(empty->scaleX(), 1);
    kid->setRotation(90);  // 30 x 30 turned about its corner: x from 0 to 30 within s
    EXPECT_DOUBLE_EQ(s->getBounds(s.get()).x, 0);
}

struct OverlapCase {
    const char* what;
    Rectangle a;  // content of the first object, at (0, 0)
    Point bAt;    // where a 10 x 10 second object stands
    bool overlap;
};

TEST(DisplayTree, BoundsOverlapInStageSpace) {
    const OverlapCase cases[] = {
        {"apart", {0, 0, 10, 10}, {20, 0}, false},
        {"overlapping", {0, 0, 10, 10}, {5, 5}, true},
        {"touching edges only", {0, 0, 10, 10}, {10, 0}, false},
        {"inside", {0, 0, 100, 100}, {40, 40}, true},
        {"no content", {0, 0, 0, 0}, {0, 0}, false},
    };
    for (const auto& k : cases) {
        auto stage = std::make_shared<Stage>();
        auto a = std::make_shared<Sprite>();
        // The zero-size case draws nothing at all, which leaves a without content.
        if (k.a.width > 0) a->graphics().drawRect(k.a.x, k.a.y, k.a.width, k.a.height);
        stage->addChild(a);
        auto holder = stage->addChild(std::make_shared<Sprite>());
        // The place of b is split: x sits on its holder, y on b itself. Comparing in parent
        // coordinates would see b at x = 0 and report an overlap for the case at 20.
        holder->setX(k.bAt.x);
        auto b = holder->addChild(box("b", 0, k.bAt.y, 10, 10));
        EXPECT_EQ(a->hitTestObject(*b), k.overlap) << k.what;
        EXPECT_EQ(b->hitTestObject(*a), k.overlap) << k.what;
    }
    // A holder with nothing drawn yet overlaps nothing, even its own child's place.
    auto empty = std::make_shared<Sprite>();
    auto other = box("o", 0, 0, 10, 10);
    EXPECT_FALSE(empty->hitTestObject(*other));
    EXPECT_FALSE(empty->hitTestObject(*empty));
}

TEST(DisplayTree, BadNumbersDoNotBreakTheTransform) {
    auto s = box("s", 0, 0, 10, 10);
    s->setX(std::nan(""));
    s->setScaleY(INFINITY);
    s->setRotation(std::nan(""));
    EXPECT_EQ(s->x(), 0);
    EXPECT_EQ(s->scaleY(), 0);
    EXPECT_EQ(s->rotation(), 0);
    // The setters stored 0 for NaN and infinity. A y scale of 0 has no inverse, yet mapping a
    // point back must still give a finite x.
    EXPECT_TRUE(std::isfinite(s->globalToLocal({1, 1}).x));
}

}  // namespace
