/*
 * Sends events through small trees and compares a log of who heard what, in order. An event starts
 * at the object it is dispatched on and, if it bubbles, climbs the parents; the listeners on each
 * node run in the order they were registered. A registration joins a type, an owner held weakly
 * and a method or function, so the tests steer delivery by dropping owners, by removing
 * registrations and by moving nodes. Recorder is both a node and an owner, and recorders in one
 * test share one log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "display/MouseEvent.h"
#include "display/Sprite.h"
#include "display/Stage.h"

using namespace display;

namespace {

// Writes down what it hears, as "name:type@currentTarget".
struct Recorder : Sprite {
    // Borrowed from the test: it must be set before an event arrives, since the handlers use it
    // unchecked, and the vector must outlive the recorder's last event.
    std::vector<std::string>* log = nullptr;
    void onEvent(Event& e) {
        // The current target is the node whose listeners are running, which need not be this
        // recorder: an owner can listen on another object.
        auto ct = e.currentTargetAs<DisplayObject>();
        log->push_back(name() + ":" + e.type() + "@" + (ct ? ct->name() : "?"));
    }
    void onOther(Event& e) { log->push_back(name() + ":other:" + e.type()); }
    void onMouse(MouseEvent& e) { log->push_back(name() + ":mouse:" + e.type()); }
};

std::shared_ptr<Recorder> recorder(const std::string& name, std::vector<std::string>& log) {
    auto r = std::make_shared<Recorder>();
    r->setName(name);
    r->log = &log;
    return r;
}

class GameEvent : public Event {
public:
    // The second argument makes the event bubble; an Event built from the type alone stays with
    // its target.
    GameEvent() : Event("navigate", true) {}
};

TEST(EventDispatch, BubblingReachesEveryListenerOnThePathInOrder) {
    std::vector<std::string> log;
    auto top = recorder("top", log);
    auto mid = recorder("mid", log);
    auto leaf = recorder("leaf", log);
    top->addChild(mid);
    mid->addChild(leaf);
    for (auto& n : {top, mid, leaf}) n->addEventListener("navigate", n, &Recorder::onEvent);
    top->addEventListener("navigate", top, &Recorder::onOther);

    GameEvent e;
    leaf->dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf:navigate@leaf", "mid:navigate@mid",
                                             "top:navigate@top", "top:other:navigate"}));
    // The target stays the leaf while the current target climbs, and it can still be read after
    // the dispatch.
    EXPECT_EQ(e.target().get(), leaf.get());

    // A non-bubbling event stays with its target.
    log.clear();
    Event plain("navigate");
    leaf->dispatchEvent(plain);
    EXPECT_EQ(log, std::vector<std::string>{"leaf:navigate@leaf"});
}

TEST(EventDispatch, ThePathIsFixedBeforeTheFirstListenerRuns) {
    // The leaf's handler moves the leaf to another parent: the event still goes up the old
    // path, and not the new one.
    std::vector<std::string> log;
    auto oldParent = recorder("old", log);
    auto newParent = recorder("new", log);
    auto leaf = recorder("leaf", log);
    oldParent->addChild(leaf);
    oldParent->addEventListener("navigate", oldParent, &Recorder::onEvent);
    newParent->addEventListener("navigate", newParent, &Recorder::onEvent);
    // A function has no object to be tied to, so its owner is passed apart from it as a weak
    // pointer.
    leaf->addEventListener("navigate", std::weak_ptr<void>(leaf), [&](Event&) {
        newParent->addChild(leaf);
        log.push_back("moved");
    });
    GameEvent e;
    leaf->dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"moved", "old:navigate@old"}));
    EXPECT_EQ(leaf->parent().get(), newParent.get());
}

TEST(EventDispatch, EachNodeRunsTheListenersItHadWhenItsTurnCame) {
    std::vector<std::string> log;
    auto a = recorder("a", log);
    // b never joins the tree. It serves as an owner, so its entry below reads b:navigate@a.
    auto b = recorder("b", log);
    auto parent = recorder("p", log);
    parent->addChild(a);
    // a's listener adds b's listener to a (not heard this time) and removes a's second one
    // (still heard this time: the snapshot was taken), and adds a listener to the parent,
    // whose turn has not come yet (heard).
    a->addEventListener("navigate", std::weak_ptr<void>(a), [&](Event&) {
        log.push_back("first");
        a->addEventListener("navigate", b, &Recorder::onEvent);
        a->removeEventListener("navigate", a, &Recorder::onOther);
        parent->addEventListener("navigate", parent, &Recorder::onEvent);
    });
    a->addEventListener("navigate", a, &Recorder::onOther);
    GameEvent e;
    a->dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "a:other:navigate", "p:navigate@p"}));
    log.clear();
    a->dispatchEvent(e);
    // On this pass the first listener registers the same pairs and removes the same method again.
    // Neither has an effect, so b and p are heard once each.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "b:navigate@a", "p:navigate@p"}));
}

TEST(EventDispatch, ListenersAreWeakAndSkippedOnceTheOwnerIsGone) {
    std::vector<std::string> log;
    auto source = std::make_shared<Sprite>();
    auto owner = recorder("owner", log);
    std::weak_ptr<Recorder> watch = owner;
    source->addEventListener("ping", owner, &Recorder::onEvent);
    owner.reset();
    EXPECT_TRUE(watch.expired()) << "a registration must not keep its owner alive";
    Event e("ping");
    source->dispatchEvent(e);
    EXPECT_TRUE(log.empty());

    // A function listener is tied to its weak owner the same way.
    auto glueOwner = std::make_shared<int>(0);
    int calls = 0;
    source->addEventListener("ping", std::weak_ptr<void>(glueOwner), [&](Event&) { ++calls; });
    source->dispatchEvent(e);
    glueOwner.reset();
    source->dispatchEvent(e);
    // The count is 1 because the first dispatch ran while glueOwner lived and the second after it
    // was gone.
    EXPECT_EQ(calls, 1);
}

TEST(EventDispatch, AnOwnerThatDiesDuringTheDispatchIsNotCalled) {
    std::vector<std::string> log;
    auto source = std::make_shared<Sprite>();
    auto victim = recorder("victim", log);
    // This drops the last strong reference to victim when the second registration is already due
    // to run. The owner must therefore be looked up just before its call; a check made once at the
    // start would let a dead object through.
    source->addEventListener("ping", std::weak_ptr<void>(source), [&](Event&) { victim.reset(); });
    source->addEventListener("ping", victim, &Recorder::onEvent);
    Event e("ping");
    source->dispatchEvent(e);
    EXPECT_TRUE(log.empty());
}

TEST(EventDispatch, RegisteringTheSameListenerTwiceHasNoEffect) {
    std::vector<std::string> log;
    auto source = std::make_shared<Sprite>();
    auto owner = recorder("o", log);
    source->addEventListener("ping", owner, &Recorder::onEvent);
    source->addEventListener("ping", owner, &Recorder::onEvent);
    source->addEventListener("ping", owner.get(), &Recorder::onEvent);  // same owner, raw
    source->addEventListener("ping", owner, &Recorder::onOther);        // another method
    Event e("ping");
    source->dispatchEvent(e);
    // The three onEvent registrations count as one, since a raw pointer and a shared one to the
    // same object are the same owner. source has no name, so nothing follows the @.
    EXPECT_EQ(log, (std::vector<std::string>{"o:ping@", "o:other:ping"}));
    log.clear();
    // Removal matches owner and method together, so onOther on the same owner stays registered.
    source->removeEventListener("ping", owner, &Recorder::onEvent);
    source->dispatchEvent(e);
    EXPECT_EQ(log, std::vector<std::string>{"o:other:ping"});
    EXPECT_TRUE(source->hasEventListener("ping"));
    source->removeEventListener("ping", owner, &Recorder::onOther);
    EXPECT_FALSE(source->hasEventListener("ping"));
}

TEST(EventDispatch, ListenersForASubclassHearOnlyThatSubclass) {
    std::vector<std::string> log;
    auto o = recorder("o", log);
    o->addEventListener(MouseEvent::CLICK, o, &Recorder::onMouse);
    // The type string matches but the object is no MouseEvent. onMouse takes a MouseEvent&, so
    // calling it here would hand it fields that do not exist; the listener is skipped instead.
    Event plain(MouseEvent::CLICK);
    o->dispatchEvent(plain);
    EXPECT_TRUE(log.empty());
    MouseEvent m(MouseEvent::CLICK);
    o->dispatchEvent(m);
    EXPECT_EQ(log, std::vector<std::string>{"o:mouse:click"});
}

// Registers in its constructor, before any shared_ptr holds it.
struct SelfListener : Sprite {
    int heard = 0;
    // No shared_ptr owns the object until the constructor is done, so only the raw this can name
    // the owner here.
    SelfListener() { addEventListener("ping", this, &SelfListener::onPing); }
    void onPing(Event&) { ++heard; }
};

// A stage clip that listens with a method of its base class, and with a function.
struct DerivedListener : SelfListener {
    int glue = 0;
    DerivedListener() {
        // Naming the method through the derived class still gives the base's member, so this
        // equals the registration made by the base constructor and heard stays at 1.
        addEventListener("ping", this, &DerivedListener::onPing);  // the base's, again
        // Capturing the raw this is sound because the object is also the owner: the function is
        // not called once the object is gone.
        addEventListener("pong", this, [this](Event&) { ++glue; });
    }
};

TEST(EventDispatch, AnObjectCanListenFromItsConstructor) {
    auto s = std::make_shared<SelfListener>();
    Event e("ping");
    s->dispatchEvent(e);
    EXPECT_EQ(s->heard, 1);

    auto d = std::make_shared<DerivedListener>();
    Event pong("pong");
    d->dispatchEvent(e);
    d->dispatchEvent(pong);
    EXPECT_EQ(d->heard, 1) << "the inherited method counts as the same registration";
    EXPECT_EQ(d->glue, 1);
    auto source = std::make_shared<Sprite>();
    source->addEventListener("ping", d, &SelfListener::onPing);
    std::weak_ptr<DerivedListener> watch = d;
    d.reset();
    // Neither the object's registrations on itself nor the one on source keep it alive, and the
    // dispatch that follows must pass over the dead owner.
    EXPECT_TRUE(watch.expired());
    source->dispatchEvent(e);
}

TEST(EventDispatch, AnObjectRemovingItselfAndItsParentInItsHandlerStaysValid) {
    auto holder = std::make_shared<Sprite>();
    auto screen = std::make_shared<Sprite>();
    auto button = std::make_shared<Recorder>();
    std::vector<std::string> log;
    button->log = &log;
    button->setName("button");
    holder->addChild(screen);
    screen->addChild(button);
    std::weak_ptr<Sprite> watchScreen = screen;
    std::weak_ptr<Recorder> watchButton = button;
    // raw is a plain pointer on purpose: a shared_ptr kept in the button's own listener would hold
    // the button forever and fail the expiry checks at the end.
    button->addEventListener("close", std::weak_ptr<void>(button), [&, raw = button.get()](Event&) {
        raw->parent()->removeChild(raw);
        holder->removeChild(watchScreen.lock());
        // Both are off the tree and held by nobody but the dispatch now.
        log.push_back(raw->name());
    });
    screen.reset();
    button.reset();
    Event e("close", true);
    watchButton.lock()->dispatchEvent(e);
    EXPECT_EQ(log, std::vector<std::string>{"button"});
    // e still exists here, so this also shows that an event does not keep its target alive after
    // the dispatch.
    EXPECT_TRUE(watchButton.expired());
    EXPECT_TRUE(watchScreen.expired());
}

TEST(EventDispatch, NothingIsHeardByARemovedObject) {
    std::vector<std::string> log;
    auto stage = std::make_shared<Stage>();
    auto screen = recorder("screen", log);
    auto child = recorder("child", log);
    stage->addChild(screen);
    screen->addChild(child);
    auto source = std::make_shared<Sprite>();
    source->addEventListener("ping", child, &Recorder::onEvent);
    // Removal events are still heard, while the object is on its way out.
    child->addEventListener(Event::REMOVED_FROM_STAGE, child, &Recorder::onEvent);
    // Only screen is removed by name, but child falls silent with it although the test still holds
    // it. Being removed is what silences an owner: objects in the other tests hear events without
    // ever having been on a stage.
    stage->removeChild(screen);
    Event e("ping");
    source->dispatchEvent(e);
    EXPECT_EQ(log, std::vector<std::string>{"child:removedFromStage@child"});
    // Back on the tree, it hears again.
    log.clear();
    // The registration on source survived the removal, so nothing has to be registered again.
    stage->addChild(screen);
    source->dispatchEvent(e);
    EXPECT_EQ(log, std::vector<std::string>{"child:ping@"});
}

}  // namespace
