#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace display {

enum class TextAlign { Left, Center, Right, Justify };

// Reads "left", "center", "right" or "justify" (any case); anything else is left.
TextAlign textAlignFromName(std::string_view name);
const char* textAlignName(TextAlign align);

// How a run of text looks: the default look of a text field, which markup refines.
struct TextFormat {
    std::string font = "DejaVu Sans";  // any face named is set in the shipped font
    double size = 12;                  // pixels
    uint32_t color = 0x000000;         // 0xRRGGBB
    bool bold = false;
    bool italic = false;
    bool underline = false;
    TextAlign align = TextAlign::Left;
    double leading = 0;        // extra pixels between lines
    double letterSpacing = 0;  // extra pixels between letters

    bool operator==(const TextFormat&) const = default;
};

}  // namespace display
