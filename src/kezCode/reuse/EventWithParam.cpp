/*
 * Adds a payload and its own cancelable flag to an event; clone copies both.
 */
#include "reuse/EventWithParam.h"

EventWithParam::EventWithParam(std::string type, std::any p, bool bubbles, bool cancelable)
    : Event(std::move(type), bubbles), param(std::move(p)), cancelable_(cancelable) {}

std::shared_ptr<display::Event> EventWithParam::clone() const {
    return std::make_shared<EventWithParam>(type(), param, bubbles(), cancelable_);
}
