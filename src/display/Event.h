#pragma once
#include <memory>
#include <string>

namespace display {

class EventDispatcher;

// An event sent through an EventDispatcher. Game events derive from it; listeners registered
// for a subclass receive only events of that subclass.
class Event {
public:
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* EXIT_FRAME = "exitFrame";
    static constexpr const char* ADDED = "added";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";

    explicit Event(std::string type, bool bubbles = false)
        : type_(std::move(type)), bubbles_(bubbles) {}
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    // A copy to send again; subclasses with fields of their own override it.
    virtual std::shared_ptr<Event> clone() const {
        return std::make_shared<Event>(type_, bubbles_);
    }

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }

    // The object the event was sent to, and the one whose listeners run now.
    std::shared_ptr<EventDispatcher> target() const {
        return target_ ? target_ : lastTarget_.lock();
    }
    std::shared_ptr<EventDispatcher> currentTarget() const { return currentTarget_; }
    template <class T>
    std::shared_ptr<T> targetAs() const {
        return std::dynamic_pointer_cast<T>(target());
    }
    template <class T>
    std::shared_ptr<T> currentTargetAs() const {
        return std::dynamic_pointer_cast<T>(currentTarget_);
    }

private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    // Held while the event is under way; afterwards the event no longer keeps it alive.
    std::shared_ptr<EventDispatcher> target_;
    std::weak_ptr<EventDispatcher> lastTarget_;
    std::shared_ptr<EventDispatcher> currentTarget_;
};

}  // namespace display
