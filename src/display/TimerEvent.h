/*
 * Names the events a Timer dispatches: one per tick, another once its repeat count is reached.
 */
#pragma once
#include "display/Event.h"

namespace display {

class TimerEvent : public Event {
public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";

    explicit TimerEvent(std::string type, bool bubbles = false) : Event(std::move(type), bubbles) {}
};

}  // namespace display
