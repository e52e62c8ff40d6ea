#pragma once
#include <string_view>

namespace display {

// The four quality levels of drawing: antialiasing of shapes and text, and the filtering of
// pictures drawn scaled or turned. Low draws hard edges and nearest pixels.
enum class RenderQuality { Low, Medium, High, Best };

// "low", "medium", "high", "best" in any case; anything else is high.
RenderQuality renderQualityFromName(std::string_view name);
const char* renderQualityName(RenderQuality q);

}  // namespace display
