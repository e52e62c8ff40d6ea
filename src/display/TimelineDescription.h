#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace display {

class DisplayObject;

// The placement of a timeline child from its keyframe on; with `tween` it moves linearly to
// the next keyframe, else it holds until then.
struct TimelineKeyframe {
    int frame = 1;
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;  // degrees
    double alpha = 1;
    bool visible = true;
    bool tween = true;
};

// A child that stands on frames firstFrame..lastFrame. Its content comes from the factory, or
// when there is none, from the symbol resolver by symbol name.
struct TimelineChild {
    std::string name;
    std::string symbol;
    std::function<std::shared_ptr<DisplayObject>()> factory;
    int firstFrame = 1;
    int lastFrame = 1;
    std::vector<TimelineKeyframe> keyframes;  // in frame order; none: at the origin
};

struct FrameLabel {
    std::string name;
    int frame = 1;
};

// What a clip shows on each frame: plain data, filled in code or by the symbol loader.
struct TimelineDescription {
    int totalFrames = 1;
    std::vector<FrameLabel> labels;
    std::vector<TimelineChild> children;  // back to front
};

// Builds the content of a symbol by name; null when it does not know the name.
using SymbolResolver = std::function<std::shared_ptr<DisplayObject>(const std::string& symbol)>;
void setSymbolResolver(SymbolResolver resolver);
std::shared_ptr<DisplayObject> resolveSymbol(const std::string& symbol);

}  // namespace display
