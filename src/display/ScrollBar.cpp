/*
 * Draws a vertical bar for a text field and turns presses and drags on it into changes of the
 * field's scroll position. A press is mapped into the bar's own space and becomes a line step, a
 * page step or the start of a drag, which then listens on the stage for moves and the release. The
 * field is held weakly, so each method locks it first and copes with its being gone. Every enter
 * frame compares the field's numbers with those last drawn and redraws only on a difference.
 */
#include "display/ScrollBar.h"

#include <algorithm>
#include <cmath>

#include "display/Event.h"
#include "display/MouseEvent.h"
#include "display/Stage.h"
#include "display/TextField.h"

namespace display {

namespace {
constexpr uint32_t TRACK = 0x1B2432;
constexpr uint32_t PLATE = 0x263447;
constexpr uint32_t OUTLINE = 0x0E141C;
constexpr uint32_t GLYPH = 0xF4F8FB;
constexpr uint32_t THUMB = 0x9FB3C8;
}  // namespace

ScrollBar::ScrollBar() {
    addEventListener(MouseEvent::MOUSE_DOWN, this, &ScrollBar::onPress);
    addEventListener(Event::ENTER_FRAME, this, &ScrollBar::onFrame);
    redraw();
}

void ScrollBar::setScrollTarget(const std::shared_ptr<TextField>& field) {
    target_ = field;
    update();
}

void ScrollBar::setSize(double width, double height) {
    // Zero, negative, infinite or NaN sizes become 1, so the drawing and thumb sums start from a
    // positive, finite size.
    width_ = std::isfinite(width) && width > 0 ? width : 1;
    height_ = std::isfinite(height) && height > 0 ? height : 1;
    redraw();
}

void ScrollBar::setArrowHeight(double h) {
    arrowHeight_ = std::isfinite(h) && h >= 0 ? h : 0;
    redraw();
}

double ScrollBar::trackHeight() const {
    // Arrows taller than half the bar leave no track: height 20 with arrows of 14 gives 0, not -8.
    return std::max(0.0, height_ - 2 * arrowHeight_);
}

bool ScrollBar::thumbVisible() const {
    auto tf = target_.lock();
    return tf && tf->maxScrollV() > 1 && trackHeight() > 0;
}

Rectangle ScrollBar::thumbRect() const {
    auto tf = target_.lock();
    const double track = trackHeight();
    // With no thumb to show, the whole track is returned; onMove then finds no room to move in and
    // stops.
    if (!tf || !thumbVisible()) return {0, trackTop(), width_, track};
    const int lines = std::max(1, tf->numLines());
    const int shown = std::max(1, tf->bottomScrollV() - tf->scrollV() + 1);
    // The thumb is as long as the share of lines in view, but never too short to take.
    const double h = std::clamp(track * shown / lines, std::min(track, width_), track);
    const int maxV = tf->maxScrollV();
    // scrollV counts from 1. With height 100, arrows 14 and width 16 the track is 72; 10 of 40
    // lines in view give a thumb of 18, and scrollV 16 of 31 gives 0.5, so it stands at 14 + 54 *
    // 0.5 = 41.
    const double at = maxV > 1 ? double(tf->scrollV() - 1) / (maxV - 1) : 0;
    return {0, trackTop() + (track - h) * at, width_, h};
}

void ScrollBar::scrollBy(int lines) {
    if (auto tf = target_.lock()) tf->setScrollV(tf->scrollV() + lines);
    update();
}

void ScrollBar::update() {
    auto tf = target_.lock();
    // -1 stands for no field, matching the initial shown values.
    const int s = tf ? tf->scrollV() : -1, m = tf ? tf->maxScrollV() : -1;
    const int n = tf ? tf->numLines() : -1;
    if (s == shownScroll_ && m == shownMax_ && n == shownLines_) return;
    shownScroll_ = s;
    shownMax_ = m;
    shownLines_ = n;
    redraw();
}

void ScrollBar::onFrame(Event&) {
    update();
}

void ScrollBar::onPress(MouseEvent& e) {
    auto tf = target_.lock();
    if (!tf) return;
    const double y = globalToLocal({e.stageX(), e.stageY()}).y;
    if (y < trackTop()) {
        scrollBy(-1);
    } else if (y >= trackTop() + trackHeight()) {
        scrollBy(1);
    } else if (thumbVisible()) {
        const Rectangle t = thumbRect();
        const int page = std::max(1, tf->bottomScrollV() - tf->scrollV());
        if (y < t.y) {
            scrollBy(-page);
        } else if (y > t.y + t.height) {
            scrollBy(page);
        } else if (auto st = stage()) {
            // The stage sends moves to whatever lies under the pointer, so the drag listens there
            // to go on when the pointer slips off the bar.
            dragging_ = true;
            // Where on the thumb it was taken; onMove subtracts this so the thumb does not jump to
            // the pointer.
            dragOffset_ = y - t.y;
            auto self = as<ScrollBar>();
            st->addEventListener(MouseEvent::MOUSE_MOVE, self, &ScrollBar::onMove);
            st->addEventListener(MouseEvent::MOUSE_UP, self, &ScrollBar::onRelease);
        }
    }
}

void ScrollBar::onMove(MouseEvent& e) {
    auto tf = target_.lock();
    if (!dragging_ || !tf) return;
    const double y = globalToLocal({e.stageX(), e.stageY()}).y - dragOffset_;
    const Rectangle t = thumbRect();
    const double room = trackHeight() - t.height;
    const int maxV = tf->maxScrollV();
    // Keeps the division below from a zero divisor.
    if (room <= 0 || maxV <= 1) return;
    const double at = std::clamp((y - trackTop()) / room, 0.0, 1.0);
    // The inverse of thumbRect: halfway along with maxV 31 gives 1 + 15 = 16. Rounding settles on
    // the nearest whole line.
    tf->setScrollV(1 + static_cast<int>(std::lround(at * (maxV - 1))));
    update();
}

void ScrollBar::onRelease(MouseEvent&) {
    // Cleared with or without a stage, since onMove checks it before scrolling.
    dragging_ = false;
    if (auto st = stage()) {
        auto self = as<ScrollBar>();
        st->removeEventListener(MouseEvent::MOUSE_MOVE, self, &ScrollBar::onMove);
        st->removeEventListener(MouseEvent::MOUSE_UP, self, &ScrollBar::onRelease);
    }
}

void ScrollBar::redraw() {
    Graphics& g = graphics();
    g.clear();
    const double w = width_, a = arrowHeight_;
    g.lineStyle(1, OUTLINE);
    g.beginFill(TRACK);
    g.drawRect(0, 0, w, height_);
    g.endFill();
    g.lineStyle(0);
    if (a > 0) {
        for (int end = 0; end < 2; ++end) {
            const double top = end == 0 ? 0 : height_ - a;
            g.lineStyle(1, OUTLINE);
            g.beginFill(PLATE);
            g.drawRect(0, top, w, a);
            g.endFill();
            g.lineStyle(0);
            // A triangle pointing away from the track.
            const double cx = w / 2, hw = std::min(w, a) * 0.3;
            // The first pass draws the top arrow, the second mirrors it. With width 16 and arrows
            // of 14 the top tip lies at 4.2 and its base at 9.8.
            const double tipY = end == 0 ? top + a * 0.3 : top + a * 0.7;
            const double baseY = end == 0 ? top + a * 0.7 : top + a * 0.3;
            g.beginFill(GLYPH);
            g.moveTo(cx, tipY);
            g.lineTo(cx + hw, baseY);
            g.lineTo(cx - hw, baseY);
            g.lineTo(cx, tipY);
            g.endFill();
        }
    }
    if (thumbVisible()) {
        const Rectangle t = thumbRect();
        g.lineStyle(1, OUTLINE);
        g.beginFill(THUMB);
        // Inset by one pixel on each side; the floor of 0 keeps a bar narrower than 2 from giving
        // a negative width.
        g.drawRoundRect(1, t.y + 1, std::max(0.0, w - 2), std::max(0.0, t.height - 2), 6, 6);
        g.endFill();
    }
}

}  // namespace display
