/*
 * Maps alignment names to TextAlign values and back; both directions fall back to left, so
 * "Centre" read and written again comes out as "center".
 */
#include "display/TextFormat.h"

#include <cctype>

namespace display {

namespace {
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    // Unequal lengths end here, which keeps b[i] in range below.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, so bytes above 127 are cast
        // first.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}
}  // namespace

TextAlign textAlignFromName(std::string_view name) {
    if (equalsIgnoreCase(name, "center") || equalsIgnoreCase(name, "centre")) {
        return TextAlign::Center;
    }
    if (equalsIgnoreCase(name, "right")) return TextAlign::Right;
    if (equalsIgnoreCase(name, "justify")) return TextAlign::Justify;
    return TextAlign::Left;
}

const char* textAlignName(TextAlign align) {
    switch (align) {
        case TextAlign::Center:
            return "center";
        case TextAlign::Right:
            return "right";
        case TextAlign::Justify:
            return "justify";
        case TextAlign::Left:
            break;
    }
    return "left";
}

}  // namespace display
