#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "display/TextFormat.h"

namespace display {

// The game's text markup turned into Pango markup.
struct ConvertedMarkup {
    std::string pango;               // valid Pango markup, ready for a layout
    std::string plainText;           // the same text without tags, entities resolved
    std::optional<TextAlign> align;  // the first <p align> found, if any
};

// Converts the game's markup (<br/>, <li>, <b>, <i>, <u>, <font color size face>, <p align>,
// entities, line feeds) to Pango markup. It never fails: unknown tags are dropped with their
// text kept, unbalanced tags are closed, a "<" or "&" that starts no tag or entity is shown as
// it stands, and bytes that are not UTF-8 become U+FFFD. `baseSize` is the size in pixels that
// relative font sizes ("+2") start from.
ConvertedMarkup convertMarkup(std::string_view markup, double baseSize = 12);

// Replaces every byte that is not part of valid UTF-8 with U+FFFD.
std::string sanitizeUtf8(std::string_view text);

// Number of Unicode code points of valid UTF-8.
size_t codePointCount(std::string_view utf8);

}  // namespace display
