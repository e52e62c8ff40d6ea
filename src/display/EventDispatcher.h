#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "display/Event.h"

namespace display {

// Names a listener added with a plain function, for its removal.
using ListenerToken = std::uint64_t;

// Sends events to listeners. Listeners are weak: each names its owner, does not keep it alive,
// and is skipped once the owner is gone or is a display object that has been removed from the
// tree. Registering the same (type, owner, method) again does nothing.
class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // A method of an owner held by shared_ptr. Ev is Event or a subclass; an event of another
    // class is not delivered to it. The method may be one the owner inherits.
    template <class Owner, class Cls, class Ev>
    requires std::is_base_of_v<Cls, Owner>
    void addEventListener(const std::string& type, const std::shared_ptr<Owner>& owner,
                          void (Cls::*method)(Ev&)) {
        if (owner) addMethod<Owner>(type, owner.get(), lifeOf(owner), method);
    }
    // The same with `this`, also inside the owner's constructor, for owners that are
    // dispatchers.
    template <class Owner, class Cls, class Ev>
    requires std::is_base_of_v<EventDispatcher, Owner> && std::is_base_of_v<Cls, Owner>
    void addEventListener(const std::string& type, Owner* owner, void (Cls::*method)(Ev&)) {
        if (owner)
            addMethod<Owner>(type, owner, static_cast<EventDispatcher*>(owner)->life_, method);
    }
    template <class Owner, class Cls, class Ev>
    requires std::is_base_of_v<Cls, Owner>
    void removeEventListener(const std::string& type, const std::shared_ptr<Owner>& owner,
                             void (Cls::*method)(Ev&)) {
        if (owner) removeKey(type, keyOf<Owner>(owner.get(), lifeOf(owner), method));
    }
    template <class Owner, class Cls, class Ev>
    requires std::is_base_of_v<EventDispatcher, Owner> && std::is_base_of_v<Cls, Owner>
    void removeEventListener(const std::string& type, Owner* owner, void (Cls::*method)(Ev&)) {
        if (owner)
            removeKey(type,
                      keyOf<Owner>(owner, static_cast<EventDispatcher*>(owner)->life_, method));
    }

    // Glue code: a function tied to a weak owner; skipped once the owner is gone. Returns the
    // token that removes it.
    ListenerToken addEventListener(const std::string& type, std::weak_ptr<void> owner,
                                   std::function<void(Event&)> fn);
    // The same tied to a dispatcher, which may still be in its constructor (`this`).
    ListenerToken addEventListener(const std::string& type, const EventDispatcher* owner,
                                   std::function<void(Event&)> fn);
    void removeEventListener(ListenerToken token);

    bool hasEventListener(const std::string& type) const;
    // Counts every time any dispatcher's listeners of some type go from none to some or back:
    // while it stays the same, hasEventListener gives the same answers everywhere.
    static std::uint64_t listenerEpoch();

    // Sends the event to this object's listeners and, when it bubbles, to every listener on the
    // path up to the stage. The path is fixed before the first listener runs, and each node's
    // listeners are taken as they stand when that node's turn comes. Returns true.
    bool dispatchEvent(Event& event);
    bool dispatchEvent(const std::shared_ptr<Event>& event);

    // A shared_ptr to this object: owning when it is held by one, else a non-owning alias (an
    // object still in its constructor).
    std::shared_ptr<EventDispatcher> selfRef();

    // False for objects that must hear nothing (a display object removed from the tree).
    virtual bool receivesEvents() const { return true; }

protected:
    // The next node up the bubbling path, or null.
    virtual std::shared_ptr<EventDispatcher> bubbleParent() { return nullptr; }

private:
    struct Key {
        const void* owner = nullptr;
        std::weak_ptr<void> life;
        const std::type_info* methodType = nullptr;
        std::array<unsigned char, 32> methodBytes{};
    };
    struct Listener {
        Key key;
        bool keyed = false;  // registered with a method, so duplicates are refused
        ListenerToken token = 0;
        const EventDispatcher* ownerDispatcher = nullptr;
        // Keeps the owner alive for the call; false when it is gone.
        std::function<bool(std::shared_ptr<void>& keep)> lockOwner;
        std::function<void(Event&)> call;
    };
    using List = std::vector<std::shared_ptr<Listener>>;
    struct TypeList {
        std::string type;
        std::shared_ptr<List> list;
    };

    template <class Owner>
    static std::weak_ptr<void> lifeOf(const std::shared_ptr<Owner>& owner) {
        if constexpr (std::is_base_of_v<EventDispatcher, Owner>)
            return owner->life_;
        else
            return owner;
    }

    template <class Owner, class Cls, class Ev>
    static Key keyOf(Owner* owner, std::weak_ptr<void> life, void (Cls::*method)(Ev&)) {
        static_assert(sizeof(method) <= 32, "member function pointer too large");
        Key k;
        if constexpr (std::is_base_of_v<EventDispatcher, Owner>)
            k.owner = static_cast<const EventDispatcher*>(owner);
        else
            k.owner = owner;
        k.life = std::move(life);
        k.methodType = &typeid(method);
        std::memcpy(k.methodBytes.data(), &method, sizeof(method));
        return k;
    }

    template <class Owner, class Cls, class Ev>
    void addMethod(const std::string& type, Owner* owner, std::weak_ptr<void> life,
                   void (Cls::*method)(Ev&)) {
        static_assert(std::is_base_of_v<Event, Ev>, "listeners take an Event or a subclass");
        auto l = std::make_shared<Listener>();
        l->key = keyOf<Owner>(owner, std::move(life), method);
        l->keyed = true;
        std::weak_ptr<void> life2 = l->key.life;
        if constexpr (std::is_base_of_v<EventDispatcher, Owner>) {
            l->ownerDispatcher = owner;
            l->lockOwner = [owner, life2](std::shared_ptr<void>& keep) {
                if (life2.expired()) return false;
                return lockDispatcher(owner, keep);
            };
        } else {
            l->lockOwner = [life2](std::shared_ptr<void>& keep) {
                keep = life2.lock();
                return keep != nullptr;
            };
        }
        Cls* target = owner;
        l->call = [target, method](Event& e) {
            if constexpr (std::is_same_v<Ev, Event>) {
                (target->*method)(e);
            } else {
                if (auto* ev = dynamic_cast<Ev*>(&e)) (target->*method)(*ev);
            }
        };
        add(type, std::move(l));
    }

    // Holds a dispatcher for the length of a call: false once its last owner has let go.
    static bool lockDispatcher(const EventDispatcher* d, std::shared_ptr<void>& keep);

    void add(const std::string& type, std::shared_ptr<Listener> l);
    void removeKey(const std::string& type, const Key& key);
    static bool sameKey(const Key& a, const Key& b);
    static void listenersTurned();
    TypeList* find(const std::string& type);
    const TypeList* find(const std::string& type) const;
    // Runs this node's listeners for the event, as they stand now.
    void invoke(Event& event);

    std::vector<TypeList> listeners_;
    // Lives exactly as long as this object, so weak listeners can tell it is gone even when it
    // was never held by a shared_ptr.
    std::shared_ptr<char> life_;
};

}  // namespace display
