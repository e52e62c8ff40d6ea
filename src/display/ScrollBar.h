#pragma once
#include <memory>

#include "display/Sprite.h"

namespace display {

class Event;
class MouseEvent;
class TextField;

// A vertical scroll bar that scrolls a text field line by line: an arrow at each end, a track
// and a thumb that can be dragged. Its size is set in pixels; the thumb follows the field's
// scrollV on every frame.
class ScrollBar : public Sprite {
public:
    ScrollBar();

    void setScrollTarget(const std::shared_ptr<TextField>& field);
    std::shared_ptr<TextField> scrollTarget() const { return target_.lock(); }

    // The bar's width and height and the height of each arrow.
    void setSize(double width, double height);
    void setArrowHeight(double h);
    double barWidth() const { return width_; }
    double barHeight() const { return height_; }
    double arrowHeight() const { return arrowHeight_; }

    // Where the thumb stands now, in the bar's space, and whether it shows (only when the
    // field has more lines than fit).
    Rectangle thumbRect() const;
    bool thumbVisible() const;

    // Steps of the arrows and the track, as a press on them does.
    void scrollBy(int lines);
    // Brings the drawing up to date with the field; runs every frame.
    void update();

private:
    void onPress(MouseEvent& e);
    void onMove(MouseEvent& e);
    void onRelease(MouseEvent& e);
    void onFrame(Event& e);
    void redraw();
    double trackTop() const { return arrowHeight_; }
    double trackHeight() const;

    std::weak_ptr<TextField> target_;
    double width_ = 16, height_ = 100, arrowHeight_ = 14;
    bool dragging_ = false;
    double dragOffset_ = 0;
    int shownScroll_ = -1, shownMax_ = -1, shownLines_ = -1;
};

}  // namespace display
