/*
 * Stores listeners in one shared list per event type and calls them without owning the objects
 * they belong to. dispatchEvent fixes the path, then invoke runs each node's list, locking every
 * listener's owner just for the length of its call. A list in use by a dispatch is copied before
 * it is changed, so listeners may add and remove others while an event is under way. A global
 * count moves when a list gains its first entry or loses its last.
 */
#include "display/EventDispatcher.h"

#include <algorithm>
#include <atomic>

namespace display {

namespace {
// Starts at 1 because 0 means no listener: it is returned for a null owner and ignored by
// removeEventListener.
ListenerToken nextToken = 1;
std::atomic<std::uint64_t> listenerTurns{0};
}  // namespace

std::uint64_t EventDispatcher::listenerEpoch() {
    return listenerTurns.load(std::memory_order_relaxed);
}

void EventDispatcher::listenersTurned() {
    listenerTurns.fetch_add(1, std::memory_order_relaxed);
}

EventDispatcher::EventDispatcher() : life_(std::make_shared<char>(0)) {}

EventDispatcher::~EventDispatcher() = default;

std::shared_ptr<EventDispatcher> EventDispatcher::selfRef() {
    if (auto s = weak_from_this().lock()) return s;
    return std::shared_ptr<EventDispatcher>(std::shared_ptr<EventDispatcher>(), this);
}

bool EventDispatcher::lockDispatcher(const EventDispatcher* d, std::shared_ptr<void>& keep) {
    std::weak_ptr<const EventDispatcher> w = d->weak_from_this();
    if (auto s = w.lock()) {
        keep = std::const_pointer_cast<EventDispatcher>(s);
        return true;
    }
    // Never held by a shared_ptr (still in its constructor, or on the stack): alive while its
    // life token is. Held once and let go: it is being destroyed.
    const std::weak_ptr<const EventDispatcher> empty;
    // Neither pointer ordering before the other means that w shares the empty pointer's lack of a
    // control block, so no shared_ptr ever held the object. True is then returned with keep left
    // null. An expired pointer still has its control block and gives false.
    return !w.owner_before(empty) && !empty.owner_before(w);
}

ListenerToken EventDispatcher::addEventListener(const std::string& type, std::weak_ptr<void> owner,
                                                std::function<void(Event&)> fn) {
    auto l = std::make_shared<Listener>();
    l->token = nextToken++;
    l->key.life = owner;
    l->lockOwner = [owner](std::shared_ptr<void>& keep) {
        keep = owner.lock();
        return keep != nullptr;
    };
    l->call = std::move(fn);
    const ListenerToken t = l->token;
    add(type, std::move(l));
    return t;
}

ListenerToken EventDispatcher::addEventListener(const std::string& type,
                                                const EventDispatcher* owner,
                                                std::function<void(Event&)> fn) {
    if (!owner) return 0;
    auto l = std::make_shared<Listener>();
    l->token = nextToken++;
    l->ownerDispatcher = owner;
    std::weak_ptr<void> life = owner->life_;
    l->key.life = life;
    l->lockOwner = [owner, life](std::shared_ptr<void>& keep) {
        // The raw owner pointer may be followed only after this check, since lockDispatcher reads
        // the object itself.
        if (life.expired()) return false;
        return lockDispatcher(owner, keep);
    };
    l->call = std::move(fn);
    const ListenerToken t = l->token;
    add(type, std::move(l));
    return t;
}

void EventDispatcher::removeEventListener(ListenerToken token) {
    if (token == 0) return;
    for (auto& tl : listeners_) {
        auto it = std::find_if(tl.list->begin(), tl.list->end(),
                               [&](const auto& l) { return l->token == token; });
        if (it == tl.list->end()) continue;
        // A dispatch under way holds the list: leave its snapshot untouched.
        if (tl.list.use_count() > 1) tl.list = std::make_shared<List>(*tl.list);
        // Searched again because the list may just have been replaced by a copy, which leaves the
        // first iterator pointing into the old one.
        tl.list->erase(std::find_if(tl.list->begin(), tl.list->end(),
                                    [&](const auto& l) { return l->token == token; }));
        if (tl.list->empty()) listenersTurned();
        return;
    }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    const TypeList* tl = find(type);
    // The entry for a type stays after its last listener goes, so the list must be tested too.
    // Listeners whose owners are gone still count until add drops them.
    return tl && !tl->list->empty();
}

EventDispatcher::TypeList* EventDispatcher::find(const std::string& type) {
    for (auto& tl : listeners_)
        if (tl.type == type) return &tl;
    return nullptr;
}

const EventDispatcher::TypeList* EventDispatcher::find(const std::string& type) const {
    for (const auto& tl : listeners_)
        if (tl.type == type) return &tl;
    return nullptr;
}

bool EventDispatcher::sameKey(const Key& a, const Key& b) {
    // Only keyed listeners may be compared, as the others have a null methodType. The life tokens
    // are compared by ownership, so a new object at a reused address does not match the old one's
    // registration.
    return a.owner == b.owner && *a.methodType == *b.methodType && a.methodBytes == b.methodBytes &&
           !a.life.owner_before(b.life) && !b.life.owner_before(a.life);
}

void EventDispatcher::add(const std::string& type, std::shared_ptr<Listener> l) {
    TypeList* tl = find(type);
    if (!tl) {
        listeners_.push_back({type, std::make_shared<List>()});
        tl = &listeners_.back();
    }
    if (l->keyed) {
        // A duplicate leaves the first registration in its place in the calling order.
        for (const auto& e : *tl->list)
            if (e->keyed && sameKey(e->key, l->key)) return;
    }
    if (tl->list.use_count() > 1) tl->list = std::make_shared<List>(*tl->list);
    // Drop registrations whose owners are gone while we are here.
    std::erase_if(*tl->list, [](const auto& e) { return e->key.life.expired(); });
    if (tl->list->empty()) listenersTurned();
    tl->list->push_back(std::move(l));
}

void EventDispatcher::removeKey(const std::string& type, const Key& key) {
    TypeList* tl = find(type);
    if (!tl) return;
    auto match = [&](const auto& e) { return e->keyed && sameKey(e->key, key); };
    if (std::none_of(tl->list->begin(), tl->list->end(), match)) return;
    if (tl->list.use_count() > 1) tl->list = std::make_shared<List>(*tl->list);
    std::erase_if(*tl->list, match);
    if (tl->list->empty()) listenersTurned();
}

void EventDispatcher::invoke(Event& event) {
    const TypeList* tl = find(event.type());
    if (!tl || tl->list->empty()) return;
    // Holding the list makes its use count exceed 1, which is what makes add and the removals copy
    // it. A listener added during this loop waits for a later dispatch, and one removed is still
    // reached here. tl is not used after this, since a new type can reallocate listeners_.
    const std::shared_ptr<List> snapshot = tl->list;
    for (const auto& l : *snapshot) {
        std::shared_ptr<void> keep;
        if (!l->lockOwner(keep)) continue;
        if (l->ownerDispatcher && !l->ownerDispatcher->receivesEvents()) continue;
        l->call(event);
    }
}

bool EventDispatcher::dispatchEvent(Event& event) {
    // A listener may send the same event on to another object; restoring these lets the outer
    // dispatch continue with its own target.
    const auto savedTarget = event.target_;
    const auto savedCurrent = event.currentTarget_;
    auto self = selfRef();
    event.target_ = self;
    if (!event.bubbles()) {
        event.currentTarget_ = self;
        invoke(event);
    } else {
        std::vector<std::shared_ptr<EventDispatcher>> path;
        for (auto node = self; node; node = node->bubbleParent()) path.push_back(node);
        for (const auto& node : path) {
            event.currentTarget_ = node;
            node->invoke(event);
        }
    }
    event.currentTarget_ = savedCurrent;
    // Recorded before target_ is restored, so target() still answers after the outermost dispatch
    // without keeping the object alive. For an object no shared_ptr holds, there is nothing to
    // lock and it gives null.
    event.lastTarget_ = event.target_;
    event.target_ = savedTarget;
    return true;
}

bool EventDispatcher::dispatchEvent(const std::shared_ptr<Event>& event) {
    return event ? dispatchEvent(*event) : false;
}

}  // namespace display
