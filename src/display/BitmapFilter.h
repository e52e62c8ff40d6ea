#pragma once
#include <cstdint>
#include <variant>

namespace display {

// Filters drawn around an object by the renderer (a repeated box blur of its shape).
struct GlowFilter {
    uint32_t color = 0xff0000;
    double alpha = 1;
    double blurX = 6, blurY = 6;
    double strength = 2;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    bool operator==(const GlowFilter&) const = default;
};

struct DropShadowFilter {
    double distance = 4;
    double angle = 45;  // degrees
    uint32_t color = 0;
    double alpha = 1;
    double blurX = 4, blurY = 4;
    double strength = 1;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    bool hideObject = false;
    bool operator==(const DropShadowFilter&) const = default;
};

using BitmapFilter = std::variant<GlowFilter, DropShadowFilter>;

}  // namespace display
