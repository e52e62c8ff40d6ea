/*
 * Converts between quality levels and their lower-case names, so that a level's name reads back as
 * the same level.
 */
#include "display/RenderQuality.h"

#include <cctype>
#include <string>

namespace display {

RenderQuality renderQualityFromName(std::string_view name) {
    std::string n(name);
    // Without the unsigned char cast, a non-ASCII byte could reach tolower as a negative value,
    // which is undefined.
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (n == "low") return RenderQuality::Low;
    if (n == "medium") return RenderQuality::Medium;
    if (n == "best") return RenderQuality::Best;
    return RenderQuality::High;
}

const char* renderQualityName(RenderQuality q) {
    switch (q) {
        case RenderQuality::Low:
            return "low";
        case RenderQuality::Medium:
            return "medium";
        case RenderQuality::Best:
            return "best";
        case RenderQuality::High:
            // High shares the final return with values outside the enum, so the result is never
            // null.
            break;
    }
    return "high";
}

}  // namespace display
