/*
 * Records drawing calls as a list of commands and keeps their bounds up to date; nothing is
 * rasterised here. Shape calls widen the bounds by half the line thickness in force at that
 * moment, so lineStyle has to come before the shapes it strokes. Each call ends in push, which
 * stores the command, notes visible ink and advances the revision, except clear, which resets the
 * state itself.
 */
#include "display/Graphics.h"

#include <cmath>

namespace display {

using K = GraphicsCommand::Kind;

void Graphics::push(GraphicsCommand c) {
    // A colour that is not wholly clear may leave ink (NaN counts as ink: it is not known clear).
    const bool styled = c.kind == K::BeginFill || (c.kind == K::LineStyle && c.v[0] > 0);
    if (styled && !(c.alpha <= 0)) inked_ = true;
    commands_.push_back(c);
    ++revision_;
}

void Graphics::include(double x, double y) {
    const double h = lineThickness_ / 2;
    includeRect(x - h, y - h, 2 * h, 2 * h);
}

void Graphics::includeRect(double x, double y, double w, double hgt) {
    const Rectangle r{x, y, w, hgt};
    // The first rectangle is stored through its edges, as united does for later ones, so the
    // bounds never keep a mirrored width or height.
    bounds_ = bounds_ ? bounds_->united(r)
                      : Rectangle{r.left(), r.top(), r.right() - r.left(), r.bottom() - r.top()};
}

void Graphics::beginFill(uint32_t color, double alpha) {
    GraphicsCommand c{K::BeginFill};
    c.color = color;
    c.alpha = alpha;
    push(c);
}

void Graphics::endFill() {
    push({K::EndFill});
}

void Graphics::lineStyle(double thickness, uint32_t color, double alpha) {
    lineThickness_ = std::isfinite(thickness) && thickness > 0 ? thickness : 0;
    GraphicsCommand c{K::LineStyle};
    c.v[0] = lineThickness_;
    c.color = color;
    c.alpha = alpha;
    push(c);
}

void Graphics::moveTo(double x, double y) {
    GraphicsCommand c{K::MoveTo};
    c.v[0] = x;
    c.v[1] = y;
    pen_ = {x, y};
    push(c);
}

void Graphics::lineTo(double x, double y) {
    GraphicsCommand c{K::LineTo};
    c.v[0] = x;
    c.v[1] = y;
    // moveTo adds nothing to the bounds, so the start of the line is counted here.
    include(pen_.x, pen_.y);
    include(x, y);
    pen_ = {x, y};
    push(c);
}

void Graphics::curveTo(double cx, double cy, double ax, double ay) {
    GraphicsCommand c{K::CurveTo};
    c.v[0] = cx;
    c.v[1] = cy;
    c.v[2] = ax;
    c.v[3] = ay;
    // The control point bounds the curve from outside; close enough for hit areas.
    include(pen_.x, pen_.y);
    include(cx, cy);
    include(ax, ay);
    pen_ = {ax, ay};
    push(c);
}

void Graphics::drawRect(double x, double y, double w, double h) {
    GraphicsCommand c{K::Rect};
    c.v[0] = x;
    c.v[1] = y;
    c.v[2] = w;
    c.v[3] = h;
    const double t = lineThickness_ / 2;
    // left() and abs() absorb a negative size: x = 20, w = -10 and thickness 2 give a left edge of
    // 9 and a width of 12.
    includeRect(Rectangle{x, y, w, h}.left() - t, Rectangle{x, y, w, h}.top() - t,
                std::abs(w) + 2 * t, std::abs(h) + 2 * t);
    push(c);
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    drawRect(x, y, w, h);
    // drawRect has already pushed a plain rectangle with the right bounds; only its kind and
    // corner sizes change.
    commands_.back().kind = K::RoundRect;
    commands_.back().v[4] = ew;
    commands_.back().v[5] = std::isfinite(eh) ? eh : ew;
}

void Graphics::drawCircle(double x, double y, double r) {
    GraphicsCommand c{K::Circle};
    c.v[0] = x;
    c.v[1] = y;
    c.v[2] = r;
    const double t = lineThickness_ / 2;
    includeRect(x - r - t, y - r - t, 2 * (r + t), 2 * (r + t));
    push(c);
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
    drawRect(x, y, w, h);
    commands_.back().kind = K::Ellipse;
}

void Graphics::clear() {
    commands_.clear();
    bounds_.reset();
    lineThickness_ = 0;
    pen_ = {};
    inked_ = false;
    // The revision goes on counting instead of restarting, so an emptied drawing is not mistaken
    // for an earlier one.
    ++revision_;
}

}  // namespace display
