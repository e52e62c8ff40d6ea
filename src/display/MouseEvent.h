/*
 * Carries a pointer position in two spaces, the target's and the stage's, on top of an ordinary
 * event; the coordinates are set at construction and can only be read afterwards.
 */
#pragma once
#include "display/Event.h"

namespace display {

// A pointer event. Pointer events bubble; the local position is in the target's space.
class MouseEvent : public Event {
public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* CLICK = "click";

    MouseEvent(std::string type, bool bubbles = true, double localX = 0, double localY = 0,
               double stageX = 0, double stageY = 0)
        : Event(std::move(type), bubbles),
          localX_(localX),
          localY_(localY),
          stageX_(stageX),
          stageY_(stageY) {}

    // Goes back through the constructor, so the copy takes the type, the bubbling flag and the
    // four coordinates, and anything else the base event holds starts fresh.
    std::shared_ptr<Event> clone() const override {
        return std::make_shared<MouseEvent>(type(), bubbles(), localX_, localY_, stageX_, stageY_);
    }

    double localX() const { return localX_; }
    double localY() const { return localY_; }
    double stageX() const { return stageX_; }
    double stageY() const { return stageY_; }

private:
    double localX_, localY_, stageX_, stageY_;
};

}  // namespace display
