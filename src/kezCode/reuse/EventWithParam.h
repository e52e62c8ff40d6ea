#pragma once
// A named event that carries one value of any kind.
#include <any>
#include <memory>
#include <string>

#include "display/Event.h"

class EventWithParam : public display::Event {
public:
    static constexpr const char* EVENT_WITH_PARAM = "eventWithParam";

    EventWithParam(std::string type, std::any param, bool bubbles = false, bool cancelable = false);

    std::any param;
    bool cancelable() const { return cancelable_; }
    // A fresh copy with the same type, flags and value, ready to be sent again.
    std::shared_ptr<display::Event> clone() const override;

private:
    bool cancelable_;
};
