#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "display/Geometry.h"

namespace display {

// One drawing command of a Graphics, kept for the renderer.
struct GraphicsCommand {
    enum class Kind {
        BeginFill,
        EndFill,
        LineStyle,
        MoveTo,
        LineTo,
        CurveTo,
        Rect,
        RoundRect,
        Circle,
        Ellipse
    };
    Kind kind;
    double v[6] = {0, 0, 0, 0, 0, 0};
    uint32_t color = 0;  // 0xRRGGBB
    double alpha = 1;
};

// Simple vector drawing in an object's own space, with the bounds of what it draws.
class Graphics {
public:
    void beginFill(uint32_t color, double alpha = 1);
    void endFill();
    // A thickness of 0 or less ends the line style.
    void lineStyle(double thickness = 0, uint32_t color = 0, double alpha = 1);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void drawRect(double x, double y, double width, double height);
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);
    void clear();

    const std::vector<GraphicsCommand>& commands() const { return commands_; }
    // Bounds of everything drawn (strokes included), none when nothing is.
    std::optional<Rectangle> bounds() const { return bounds_; }
    // Changes on every command, so a renderer can tell when a cached picture is stale.
    uint64_t revision() const { return revision_; }
    // True when no fill or line style drawn so far has any opacity (a hit area): drawing it
    // would leave every pixel as it was.
    bool inkless() const { return !inked_; }

private:
    void push(GraphicsCommand c);
    void include(double x, double y);
    void includeRect(double x, double y, double w, double h);

    std::vector<GraphicsCommand> commands_;
    std::optional<Rectangle> bounds_;
    double lineThickness_ = 0;
    Point pen_;
    uint64_t revision_ = 0;
    bool inked_ = false;
};

}  // namespace display
